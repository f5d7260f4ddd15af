#include "programs/morvat/water_drop.h"

#include "terrain/dtm.h"
#include "terrain/dxb.h"
#include "terrain/locate.h"

#include <algorithm>

namespace qor {
namespace {

/// The steepest way down that has been seen so far.
struct descent {
    double steepness = 0;
    trail_position target;
};

/// Trimming hides a triangle, but water still runs over it. A vertex without elevation needs no
/// test: it lies above every other.
bool carries_water(const tin_triangle& triangle) {
    return !(triangle.flags & TRI_OUTSIDE) && !touches_frame(triangle);
}

void try_edges(descent& best, tin_triangle& triangle, int corner) {
    if (!carries_water(triangle)) return;
    for (tin_point* end : {triangle.vertex[after(corner)], triangle.vertex[before(corner)]})
        if (const double steepness = slope(*triangle.vertex[corner], *end);
            steepness > best.steepness)
            best = {steepness, {triangle_pin{triangle}, point_pin{end}}};
}

} // namespace

double slope(const point3& a, const point3& b) {
    return same_point(a, b) ? 0 : (a.z - b.z) / plane_distance(a, b);
}

bool water_drop_trail(binary_file& drawing, const point3& point) {
    tin_triangle* triangle = locate_surface_triangle(dtm.triangle_stack, point);
    if (!triangle || !carries_water(*triangle) || has_null_elevation(*triangle)) return false;

    const point3 start{point.x, point.y, plane_z(*triangle, point)};
    tin_point* steepest = std::ranges::max(
        triangle->vertex, {}, [&](const tin_point* vertex) { return slope(start, *vertex); });
    dxb_line3d(drawing, start, *steepest);

    trail_position position{triangle_pin{triangle}, point_pin{steepest}};
    while (trail_step(drawing, position)) {
    }
    return true;
}

bool trail_step(binary_file& drawing, trail_position& position) {
    descent best;
    vertex_fan fan{*position.triangle, *position.vertex, turn::clockwise};
    for (++fan; fan; ++fan)
        try_edges(best, *fan, fan.corner());
    if (fan.reached_hull() || !best.target.vertex) return false;

    dxb_line3d(drawing, *position.vertex, *best.target.vertex);
    position = best.target;
    return true;
}

} // namespace qor
