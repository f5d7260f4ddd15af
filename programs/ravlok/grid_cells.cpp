/*
 * Works out the corners of a cell in plan and tells from z which nodes have elevations.
 */
#include "programs/ravlok/grid_cells.h"

#include <cmath>

namespace qor {
namespace {

bool has_elevation(const point3& node) {
    // A z less than one unit from `no_elevation` counts as none, so the marker need not match
    // exactly.
    return std::abs(node.z - no_elevation) >= 1;
}

bool flag_corner(grid_corner& corner) {
    const bool valid = has_elevation(corner);
    corner.validity = valid ? corner_validity::with_elevation : corner_validity::without_elevation;
    return valid;
}

} // namespace

cell_corners cell_corners_xy(int row, int column, const grid_axes& axes) {
    return {{{grid_node_xy(row, column, axes)},
             {grid_node_xy(row, column + 1, axes)},
             {grid_node_xy(row + 1, column, axes)},
             {grid_node_xy(row + 1, column + 1, axes)}}};
}

bool flag_cell_corners(cell_corners& corners) {
    bool all_valid = true;
    // `&=` does not stop at the first corner without an elevation, so all four get a validity.
    for (grid_corner& corner : corners)
        all_valid &= flag_corner(corner);
    return all_valid;
}

bool flag_edge_ends(grid_corner& p1, grid_corner& p2) {
    const bool first_valid = flag_corner(p1);
    // `p2` is flagged before `first_valid` is asked; the other way round it could stay `unknown`.
    return flag_corner(p2) && first_valid;
}

bool three_corners_valid(const point3& p1, const point3& p2, const point3& p3) {
    return has_elevation(p1) && has_elevation(p2) && has_elevation(p3);
}

} // namespace qor
