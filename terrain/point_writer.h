#pragma once

// Writes a surface's random point file (pnt.txt), all or nothing: the lines gather in a draft
// beside it, and until `commit` the point file is as it was.

#include "platform/draft_file.h"
#include "platform/text_file.h"
#include "terrain/geometry.h"

#include <string_view>

namespace qor {

/// Whether the coordinates, written out in full, fit into a line that the point reader takes.
bool fits_point_file(const point3& point);

class point_writer {
public:
    /// `mode` is `create`, or `append` to go on behind the text that the file has. That text ends
    /// at a Ctrl-Z, if there is one, and its last line gets a line end if it lacks one.
    point_writer(std::string_view path, file_mode mode);

    /// False also when there is a point file that may not be written.
    bool is_open() const { return text_.is_open(); }

    // These end the run when the disk does not take what is written.

    void write(std::string_view text);
    /// Writes all that is left of `source`, as whole lines.
    void copy_lines(text_reader& source);
    /// Closes the draft, to be kept with the other files of the run (`commit_work`).
    const draft_file& close();
    /// Puts the file in place as the run's only output, and declares its work saved
    /// (`commit_work`).
    void commit();

private:
    draft_file draft_;
    text_writer text_;
};

} // namespace qor
