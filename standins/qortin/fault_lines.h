#pragma once

// The faults and breaklines of the surface, as its flt.bin and brk.bin have them.

#include "terrain/geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qor {

enum class line_kind {
    standard,  ///< an "S" fault
    proximity, ///< a "P" fault, which brings no points of its own
    breakline,
};

struct fault_line {
    line_kind kind = line_kind::standard;
    std::int32_t number = 0;
    std::vector<point3> vertices; ///< without the points that /Z1 leaves out
};

/// The faults and then the breaklines, from whichever files exist. A damaged one ends the run.
std::vector<fault_line> read_fault_lines();

/// The vertices of all lines that bring their own points.
std::vector<point3> own_points(std::span<const fault_line> lines);

std::int32_t count_vertices(std::span<const fault_line> lines, line_kind kind);

} // namespace qor
