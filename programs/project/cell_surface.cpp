#include "programs/project/cell_surface.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qor {
namespace {

constexpr std::array<std::pair<int, int>, 4> side_ends{{{0, 1}, {1, 3}, {3, 2}, {2, 0}}};

/// The elevation in the cell as it is split from `a` to `b`; `left` and `right` of that diagonal
/// lie its other two corners.
double z_when_split(const point3& a, const point3& b, const point3& left, const point3& right,
                    const point3& point) {
    return plane_z(a, b, orientation_det(a, b, point) > 0 ? left : right, point);
}

} // namespace

double interpolate_edge_z(const point3& a, const point3& b, const point3& point) {
    return a.z + (b.z - a.z) * plane_distance(a, point) / plane_distance(a, b);
}

std::optional<double> elevation_in_cell(cell_corners corners, const point3& point) {
    for (const auto& [from, to] : side_ends) {
        grid_corner& a = corners[from];
        grid_corner& b = corners[to];
        if (in_box(a, b, point) && flag_edge_ends(a, b)) return interpolate_edge_z(a, b, point);
    }
    if (!flag_cell_corners(corners)) return std::nullopt;
    const auto& [q0, q1, q2, q3] = corners;
    return std::max(z_when_split(q0, q3, q2, q1, point), z_when_split(q1, q2, q0, q3, point));
}

} // namespace qor
