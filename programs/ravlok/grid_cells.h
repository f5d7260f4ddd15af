#pragma once

// The cells of a grid. Cell (row, column) lies between that node and node (row + 1, column + 1).

#include "programs/ravlok/grid.h"

#include <array>
#include <cstdint>

namespace qor {

enum class corner_validity : std::uint8_t { unknown, with_elevation, without_elevation };

struct grid_corner : point3 {
    corner_validity validity = corner_validity::unknown;
};

/// The nodes (row, column), (row, column + 1), (row + 1, column) and (row + 1, column + 1).
using cell_corners = std::array<grid_corner, 4>;

/// The row and the column are whole numbers, and as reals may be of any size.
inline bool has_cell(const grid_header& header, double row, double column) {
    return row >= 0 && row < header.rows - 1 && column >= 0 && column < header.columns - 1;
}

/// The corners of a cell in plan, with z 0.
cell_corners cell_corners_xy(int row, int column, const grid_axes& axes);

/// Each sets the validity of every corner from its z, and is true when all have elevations.
bool flag_cell_corners(cell_corners& corners);
bool flag_edge_ends(grid_corner& p1, grid_corner& p2);

/// Whether all three have elevations. It sets no validity.
bool three_corners_valid(const point3& p1, const point3& p2, const point3& p3);

} // namespace qor
