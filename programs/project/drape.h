#pragma once

// Laying a segment on a grid.

#include "programs/project/grid_reader.h"

#include <functional>

namespace qor {

/// Cuts `line` wherever it leaves a cell, and hands `draw` each piece that has elevations at both
/// ends, in order from the line's first end. The walk stops at the edge of the grid. A line whose
/// first end lies in no cell, as on the last row or column of nodes, is passed over: then false.
bool drape_segment(const segment& line, stored_grid& grid,
                   const std::function<void(const segment& piece)>& draw);

} // namespace qor
