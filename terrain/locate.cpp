/*
 * Finds the triangle that holds a point by walking across edges, and derives elevations and nearby
 * vertices from it. `locate_triangle` leaves the side of each edge in the shared `location`;
 * `locate_surface_triangle` reads these marks at once to tell whether the point is on an edge or
 * vertex, and then picks among the triangles there by `rank`. `vertex_fan` supplies the turn
 * around a vertex, both for that choice and for the search along the hull.
 */
#include "terrain/locate.h"

#include "platform/process.h"
#include "terrain/pageio.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace qor {
namespace {

/// Longer than nearly every walk that is getting somewhere.
constexpr int steps_in_fixed_order = 1000;

side side_of_edge(const tin_triangle& triangle, int edge, const point3& point) {
    return point_side_fast(*triangle.vertex[edge], *triangle.vertex[after(edge)], point);
}

/// The first edge, from `edge` on, that has the point beyond it. No tolerance applies, so the walk
/// ends in the triangle that truly holds the point, however thin its neighbours are.
std::optional<int> edge_facing(const tin_triangle& triangle, const point3& point, int edge) {
    for (int tried = 0; tried < 3; ++tried, edge = after(edge)) {
        if (orientation_det(*triangle.vertex[edge], *triangle.vertex[after(edge)], point) >= 0)
            continue;
        // An inner edge goes by the exact sign alone. A hull edge must also have the point beyond
        // its tolerance, so a point that rounding puts barely outside still belongs to the
        // triangle.
        if (!is_hull(triangle.edge[edge]) || side_of_edge(triangle, edge, point) == side::right)
            return edge;
    }
    return std::nullopt;
}

/// Of two triangles that hold one point, the smaller rank speaks for it.
auto rank(const tin_triangle& triangle) {
    const auto& [a, b, c] = triangle.vertex;
    // Tuples compare from the left and false sorts before true: triangles that give an elevation
    // win, then those that are not collinear. The vertex numbers break ties, so the choice does
    // not hang on which triangle the walk reached.
    return std::tuple{!gives_elevation(triangle), collinear(*a, *b, *c), a->number, b->number,
                      c->number};
}

tin_triangle* best_around_vertex(tin_triangle& start, int corner, const point3& point) {
    triangle_pin best{start};
    for (vertex_fan fan{start, *start.vertex[corner], turn::counter_clockwise}; fan; ++fan)
        if (point_in_triangle(*fan, point) && rank(*fan) < rank(*best)) best = fan.get();
    return best.get();
}

tin_triangle* best_beside_edge(tin_triangle& triangle, int edge) {
    tin_triangle* neighbour = load_neighbour(triangle, edge);
    return neighbour && rank(*neighbour) < rank(triangle) ? neighbour : &triangle;
}

int edge_crossed_by_turn(int corner, turn direction) {
    // Edge i runs from vertex i to the next one. Around corner 0, a counter-clockwise turn leaves
    // through the edge that ends there, and a clockwise turn through edge 0, which starts there.
    return direction == turn::counter_clockwise ? before(corner) : corner;
}

} // namespace

tin_triangle* locate_triangle(triangle_list& stack, const point3& point, tin_triangle* start) {
    // Reset before any return, so a failed search leaves no marks from an earlier one.
    location = {{side::right, side::right, side::right}, 0};
    if (!near_extents(point) || (!start && !stack.tail)) return nullptr;

    // Among fixed edges a walk that always tries the edges in one order can run in a circle.
    // One that tries them in random order cannot keep that up.
    std::minstd_rand dice;
    tin_triangle* triangle = start ? start : stack.tail->data;
    for (int steps = 0; triangle; ++steps) {
        // Steps 0 to 999 start with edge 0. The generator has its default seed in every call, so
        // the same search repeats the same walk.
        const int first_edge = steps < steps_in_fixed_order ? 0 : static_cast<int>(dice() % 3);
        const std::optional<int> exit = edge_facing(*triangle, point, first_edge);
        if (!exit) break;
        // Ends a walk that still goes round, for instance over inconsistent links, instead of
        // looping forever.
        if (steps > steps_in_fixed_order + 16 * most_triangles()) internal_error();
        // A null neighbour ends the loop and becomes the result: the point is outside.
        triangle = load_neighbour(*triangle, *exit);
    }
    if (triangle)
        for (int i = 0; i < 3; ++i)
            location.side_marks[i] = side_of_edge(*triangle, i, point);
    return triangle;
}

tin_triangle* locate_surface_triangle(triangle_list& stack, const point3& point,
                                      tin_triangle* start) {
    tin_triangle* triangle = locate_triangle(stack, point, start);
    if (!triangle) return nullptr;

    const auto is_on = [](int edge) { return location.side_marks[edge] == side::on; };
    // Edge i and the one before it meet at corner i, so both being `on` puts the point at that
    // vertex. This must come before the single-edge loop, which would look at one neighbour only.
    for (int i = 0; i < 3; ++i)
        if (is_on(i) && is_on(before(i))) return best_around_vertex(*triangle, i, point);
    for (int i = 0; i < 3; ++i)
        if (is_on(i)) return best_beside_edge(*triangle, i);
    return triangle;
}

double elevation_at(const point3& point) {
    const tin_triangle* triangle = locate_surface_triangle(dtm.triangle_stack, point);
    return triangle && gives_elevation(*triangle) ? plane_z(*triangle, point) : no_elevation;
}

tin_point* nearest_vertex(triangle_list& stack, const point3& point, tin_triangle* start) {
    const tin_triangle* triangle = locate_surface_triangle(stack, point, start);
    if (!triangle) return nullptr;

    // Just the corners of the triangle found are compared; a nearer vertex of another triangle is
    // not considered.
    tin_point* best = triangle->vertex[0];
    for (tin_point* vertex : {triangle->vertex[1], triangle->vertex[2]})
        if (is_frame_point(*best) || plane_distance(*vertex, point) < plane_distance(*best, point))
            best = vertex;
    return is_frame_point(*best) ? nullptr : best;
}

tin_triangle* next_tri_around_pt(tin_triangle& from, const point3& vertex, turn direction) {
    const std::optional<int> corner = coincident_vertex(from, vertex);
    return corner ? load_neighbour(from, edge_crossed_by_turn(*corner, direction)) : nullptr;
}

tin_triangle* next_hull_tri_around_pt(tin_triangle& from, const point3& vertex, turn direction) {
    for (vertex_fan fan{from, vertex, direction}; fan; ++fan) {
        const int corner = fan.corner();
        const bool at_hull = is_hull(fan->edge[corner]) || is_hull(fan->edge[before(corner)]);
        // The fan begins with `from` itself, which is skipped even when it lies at the hull.
        if (at_hull && fan.get() != &from) return fan.get();
    }
    return nullptr;
}

vertex_fan::vertex_fan(tin_triangle& start, const point3& vertex, turn direction)
    : start_{start}, current_{start}, direction_{direction} {
    const std::optional<int> corner = coincident_vertex(start, vertex);
    if (!corner) internal_error();
    corner_ = *corner;
}

void vertex_fan::operator++() {
    const int crossed = edge_crossed_by_turn(corner_, direction_);
    // A copy, because `current_` moves on before `twin` is read.
    const tin_edge edge = current_->edge[crossed];
    if (++steps_ > most_triangles()) internal_error();

    reached_hull_ = is_hull(edge);
    // The fan ends after a full turn, when the edge leads back to the start, or where there is no
    // neighbour; `reached_hull_` tells whether a hull edge stopped it.
    current_ = leads_to(edge, *start_) ? nullptr : load_neighbour(*current_, crossed);
    // The neighbour runs along the shared edge the other way. Turning counter-clockwise, the edge
    // ended at the vertex here and so starts there in the neighbour; clockwise it is the reverse.
    if (current_) corner_ = direction_ == turn::counter_clockwise ? edge.twin : after(edge.twin);
}

int most_triangles() {
    // A plane triangulation has fewer than twice as many triangles as points, and the pages'
    // capacity bounds the points. Walks and fans use this as their step limit.
    return 2 * points_per_page * dtm.header.point_pages;
}

std::optional<int> vertex_index(const tin_triangle& triangle, const tin_point& point) {
    for (int i = 0; i < 3; ++i)
        if (triangle.vertex[i] == &point) return i;
    return std::nullopt;
}

std::optional<int> coincident_vertex(const tin_triangle& triangle, const point3& point) {
    const auto distance = [&](int i) { return plane_distance(*triangle.vertex[i], point); };
    std::optional<int> found;
    for (int i = 0; i < 3; ++i)
        if (same_point(*triangle.vertex[i], point) && (!found || distance(i) < distance(*found)))
            found = i;
    return found;
}

bool point_in_triangle(const tin_triangle& triangle, const point3& point) {
    // A point on an edge counts as inside, so several triangles can hold the same point.
    for (int i = 0; i < 3; ++i)
        if (side_of_edge(triangle, i, point) == side::right) return false;
    return true;
}

bool tri_in_window(const tin_triangle& triangle, const rectangle& window, window_test test) {
    // Only vertices are tested: a window that lies wholly inside a triangle finds none, and the
    // result is false for either test.
    const auto inside = std::ranges::count_if(
        triangle.vertex, [&](const tin_point* vertex) { return contains(window, *vertex); });
    return test == window_test::all_vertices ? inside == 3 : inside > 0;
}

bool has_null_elevation(const tin_triangle& triangle) {
    return std::ranges::any_of(
        triangle.vertex, [](const tin_point* vertex) { return is_null_elevation(vertex->z); });
}

bool gives_elevation(const tin_triangle& triangle) {
    // Null elevations disqualify a triangle only while the header's switch is on.
    return is_inside(triangle) && !(dtm.header.null_elev_switch && has_null_elevation(triangle));
}

double plane_z(const tin_triangle& triangle, const point3& point) {
    return plane_z(*triangle.vertex[0], *triangle.vertex[1], *triangle.vertex[2], point);
}

} // namespace qor
