#pragma once

// Making the current TIN, whose files are open and empty and whose extents are known.

#include "standins/qortin/fault_lines.h"

#include <span>
#include <vector>

namespace qor {

/// Builds the frame and inserts the points of the point page file.
void triangulate_points(long point_total);

struct missing_segment {
    const fault_line* line;
    segment ends;
};

/// Makes the segments of the lines fixed edges, in their order. Returns those that are none in the
/// end, because they were refused or a later one crossed them. Nothing may be pinned.
std::vector<missing_segment> force_lines(std::span<const fault_line> lines);

} // namespace qor
