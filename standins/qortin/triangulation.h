#pragma once

// Making the current TIN, whose files are open and empty and whose extents are known.

#include "standins/qortin/fault_lines.h"
#include "terrain/triangle.h"

#include <span>
#include <vector>

namespace qor {

/// The points that fell on an earlier vertex, within the tolerance in x and y, and so were passed
/// over: the first few of them, and how many there were in all.
struct coincident_points {
    static constexpr std::size_t named = 5;
    std::vector<tin_point> first;
    long count = 0;
};

/// Builds the frame and inserts the points of the point page file.
coincident_points triangulate_points(long point_total);

struct missing_segment {
    const fault_line* line;
    segment ends;
};

/// Makes the segments of the lines fixed edges, in their order. Returns those that are none in the
/// end, because they were refused or a later one crossed them. Nothing may be pinned.
std::vector<missing_segment> force_lines(std::span<const fault_line> lines);

} // namespace qor
