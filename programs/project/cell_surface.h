#pragma once

// The ground within one cell, in the grid's own coordinates.

#include "programs/ravlok/grid_cells.h"

#include <optional>

namespace qor {

/// The elevation at `point`, which lies between `a` and `b`.
double interpolate_edge_z(const point3& a, const point3& b, const point3& point);

/// On a side of the cell the elevation comes from the two nodes of that side. Inside, the cell can
/// be split along either diagonal, and the higher of the two answers holds. There is none when a
/// node that is needed has none.
std::optional<double> elevation_in_cell(cell_corners corners, const point3& point);

} // namespace qor
