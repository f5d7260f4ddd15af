/*
 * Finds one edge between the surface and what lies outside it, then follows the outline from edge
 * to edge until it is back there. The search casts rays first and floods the outside if they find
 * nothing. Edges are held from their outer side throughout: a triangle that is not part of the
 * surface, and the index of its edge that faces the surface.
 */
#include "programs/brovan/border_view.h"

#include "platform/process.h"
#include "programs/brovan/tin_view.h"
#include "terrain/deltri.h"
#include "terrain/dxb.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/segment_walk.h"

#include <cmath>
#include <optional>
#include <queue>
#include <set>

namespace qor {
namespace {

constexpr double angle_between_rays = pi / 20;

/// An edge of a triangle outside the surface, with the surface across it.
struct border_edge {
    triangle_pin outside;
    int index = 0;

    bool operator==(const border_edge& other) const {
        return same_triangle(*outside, *other.outside) && index == other.index;
    }
};

bool has_surface_across(tin_triangle& triangle, int edge) {
    const tin_triangle* neighbour = load_neighbour(triangle, edge);
    return neighbour && is_inside(*neighbour);
}

/// Spreads through all that is outside, to the first edge with a wanted triangle across it.
std::optional<border_edge> flood_from(file_offset start, bool (*is_wanted)(const tin_triangle&)) {
    std::set seen{start};
    std::queue<file_offset> pending;
    for (pending.push(start); !pending.empty(); pending.pop()) {
        const triangle_pin outside{peek_tri_page(pending.front())};
        for (int edge = 0; edge < 3; ++edge) {
            const tin_triangle* neighbour = load_neighbour(*outside, edge);
            if (!neighbour) continue;
            if (is_wanted(*neighbour)) return border_edge{outside, edge};
            if (!is_inside(*neighbour) && seen.insert(neighbour->offset).second)
                pending.push(neighbour->offset);
        }
    }
    return std::nullopt;
}

/// Whether the triangle is outside, and not in a hole: one may touch the extents at a vertex.
bool is_beyond_border(const tin_triangle& triangle) {
    return !is_inside(triangle) &&
           (touches_frame(triangle) || flood_from(triangle.offset, touches_frame));
}

std::optional<border_edge> follow_ray(segment_walk& walk) {
    while (const tin_triangle* next = trace_next(walk)) {
        trace_advance(walk);
        // The walk has just stepped into the surface. The triangle before it is the outer one, and
        // the twin of the entry edge is the same edge as numbered there.
        if (is_inside(*next))
            return border_edge{walk.walk_previous, next->edge[walk.walk_entry_edge].twin};
    }
    return std::nullopt;
}

/// Sweeps the ray clockwise around the place where it enters the extents.
std::optional<border_edge> cast_rays(segment ray) {
    const double length = plane_distance(ray.first, ray.second);
    segment_walk walk;
    // Angles are in radians and fall by 9 degrees a turn: a ray at 135 degrees is followed by one
    // at 126, then 117. The sweep gives up at zero.
    for (double direction = direction_angle(ray.first, ray.second); direction > 0;) {
        const tin_triangle* first = trace_start(walk, ray);
        if (!first || !is_beyond_border(*first)) break;
        // Later rays turn about this point and not about the original start.
        ray.first = walk.walk_segment.first;
        if (std::optional<border_edge> found = follow_ray(walk)) return found;

        direction -= angle_between_rays;
        ray.second = {ray.first.x + length * std::cos(direction),
                      ray.first.y + length * std::sin(direction)};
    }
    return std::nullopt;
}

// Rays can miss a small or narrow surface. The flood then starts from the triangle at the
// beginning of the ray and spreads until it meets one that is inside.
std::optional<border_edge> find_border_start_face(const segment& ray) {
    if (std::optional<border_edge> found = cast_rays(ray)) return found;
    const tin_triangle* corner = locate_surface_triangle(dtm.triangle_stack, ray.first);
    return corner ? flood_from(corner->offset, is_inside) : std::nullopt;
}

/// Turns around the end of the edge, through the outside, to the edge that begins there.
border_edge next_border_edge(const border_edge& edge) {
    const tin_point& end = *edge.outside->vertex[after(edge.index)];
    for (vertex_fan fan{*edge.outside, end, turn::clockwise}; fan; ++fan)
        if (has_surface_across(*fan, fan.corner())) return {triangle_pin{*fan}, fan.corner()};
    internal_error();
}

void write_border_edge(binary_file& drawing, const segment& edge) {
    // A skirt is an upright face: along the edge at the top, then back along the base elevation
    // below it.
    const auto& [from, to] = edge;
    if (draws_skirts())
        dxb_face3d(drawing, point_scaled(from), point_scaled(to), {to.x, to.y, base_elevation()},
                   {from.x, from.y, base_elevation()});
    else
        write_edge(drawing, from, to);
}

} // namespace

void write_border_view(binary_file& drawing) {
    const std::optional<border_edge> last =
        find_border_start_face({read_pt_page(inner_lower_right), read_pt_page(inner_upper_left)});
    dxb_layer(drawing, defaults.tin.border_layer.str());
    if (!last) fatal_code(error_code::other, "Unable to find beginning border face.");

    border_edge edge = *last;
    // A triangle has three edges, so an outline that has not closed after this many steps never
    // will. The bound keeps a damaged TIN from looping forever.
    for (int steps = 0; steps < 3 * most_triangles(); ++steps) {
        edge = next_border_edge(edge);
        write_border_edge(drawing, edge_segment(*edge.outside, edge.index));
        // The comparison follows the drawing, so the edge found first is drawn last and closes the
        // loop.
        if (edge == *last) return;
    }
    internal_error();
}

} // namespace qor
