#pragma once

#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "terrain/data_files.h"

#include <string_view>

namespace qor {

/// The grid file and the drawing of the run's surface while they are being written. They are
/// drafts until `keep`, so a run that is refused or fails leaves the earlier ones as they
/// were.
class grid_outputs {
public:
    binary_file& grid() { return grid_.file; }
    binary_file& drawing() { return drawing_.file; }

    /// Ends the drawing, puts both in place and declares the run's work saved, with `result` for
    /// `finish`. Ends the run when that fails.
    void keep(std::string_view result);

private:
    struct output {
        explicit output(data_file name);

        draft_file draft;
        binary_file file;
    };

    output grid_{data_file::grd_bin};
    output drawing_{data_file::grd_dxb};
};

} // namespace qor
