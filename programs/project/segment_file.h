#pragma once

// The segments to be draped, prj.dta: one on each line, as x1 y1 x2 y2.

#include "platform/text_file.h"
#include "terrain/geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace qor {

class segment_file {
public:
    /// Ends the run when the surface has no such file.
    explicit segment_file(std::string_view surface);

    /// Moves to the next line; false at the end of the file. A very long line counts as several.
    bool next_line();
    long line_number() const { return line_number_; }

    /// The segment on that line, moved by 0.001 to keep it off round grid lines and turned to run
    /// towards larger x. A line that holds something else is reported on the console.
    std::optional<segment> line_segment() const;

private:
    std::string path_;
    text_reader text_;
    std::string line_;
    long line_number_ = 0;
};

} // namespace qor
