#pragma once

#include "platform/binary_file.h"
#include "platform/scratch_file.h"
#include "terrain/data_files.h"

#include <string>

namespace qor {

/// The grid file and the drawing of the run's surface while they are being written. They are
/// scratch files until `keep`, so a run that is refused or fails leaves the earlier ones as they
/// were.
class grid_outputs {
public:
    binary_file& grid() { return grid_.file; }
    binary_file& drawing() { return drawing_.file; }

    /// Ends the drawing and puts both in place. Ends the run when that fails.
    void keep();

private:
    struct draft {
        explicit draft(data_file name);

        std::string target;
        scratch_file scratch;
        binary_file file;
    };

    draft grid_{data_file::grd_bin};
    draft drawing_{data_file::grd_dxb};
};

} // namespace qor
