#include "terrain/segment_walk.h"

#include "platform/process.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"

#include <algorithm>
#include <optional>

namespace qor {
namespace {

/// Places measured across and along a segment, both in units of its length times a distance.
class ruler {
public:
    explicit ruler(const segment& line)
        : line_{line}, tolerance_{collinear_tolerance(line.first, line.second, line.second)} {}

    /// Negative on the right, and exactly 0 for a point on the line. One tolerance serves the
    /// whole walk, so every triangle of a vertex sees it on the same side.
    double across(const point3& point) const {
        const double det = orientation_det(line_.second, point, line_.first);
        return std::abs(det) < tolerance_ ? 0 : det;
    }

    double along(const point3& point) const {
        return (point.x - line_.first.x) * (line_.second.x - line_.first.x) +
               (point.y - line_.first.y) * (line_.second.y - line_.first.y);
    }

    bool ends_by(const point3& point) const {
        return along(point) > along(line_.second) - tolerance_;
    }

    /// The line leaves a triangle through the edge that runs from its right to its left.
    bool leaves_through(const tin_triangle& triangle, int edge) const {
        return across(*triangle.vertex[edge]) < 0 && across(*triangle.vertex[after(edge)]) >= 0;
    }

    bool enters_through(const tin_triangle& triangle, int edge) const {
        return across(*triangle.vertex[edge]) >= 0 && across(*triangle.vertex[after(edge)]) < 0;
    }

private:
    segment line_;
    double tolerance_;
};

/// Tries `count` edges, from `edge` on.
std::optional<int> exit_edge(const ruler& line, const tin_triangle& triangle, int edge, int count) {
    for (; count > 0; --count, edge = after(edge))
        if (line.leaves_through(triangle, edge)) return edge;
    return std::nullopt;
}

/// The vertex around which the walk must turn before it can begin: the one at its start, or an
/// end of the edge along which it sets out with this triangle on its left.
const tin_point* pivot_of(const ruler& line, const tin_triangle& triangle, const point3& start) {
    const tin_point* rearmost = nullptr;
    for (const tin_point* vertex : triangle.vertex) {
        if (line.across(*vertex) != 0) continue;
        if (same_point(*vertex, start)) return vertex;
        if (!rearmost || line.along(*vertex) < line.along(*rearmost)) rearmost = vertex;
    }
    return exit_edge(line, triangle, 0, 3) ? nullptr : rearmost;
}

tin_triangle* turn_to_face(const segment& walked, tin_triangle& located) {
    const ruler line{walked};
    if (const tin_point* pivot = pivot_of(line, located, walked.first))
        for (vertex_fan fan{located, *pivot, turn::counter_clockwise}; fan; ++fan)
            if (line.leaves_through(*fan, after(fan.corner()))) return fan.get();
    return &located;
}

/// Taken along the edge, so that it lies on the edge even when the two are nearly parallel.
point3 crossing_of(const ruler& line, const segment& edge) {
    const double right = line.across(edge.first);
    const double left = line.across(edge.second);
    if (left == 0) return edge.second;
    const double part = right / (right - left);
    const vector3 u = vector_between(edge.first, edge.second);
    return {edge.first.x + part * u.x, edge.first.y + part * u.y, edge.first.z + part * u.z};
}

/// The edge through which the line has left the triangle before it starts, or enters it after.
std::optional<int> edge_towards_start(const segment& walked, const tin_triangle& triangle) {
    const ruler line{walked};
    for (int edge = 0; edge < 3; ++edge) {
        const bool leaves = line.leaves_through(triangle, edge);
        if (!leaves && !line.enters_through(triangle, edge)) continue;
        const auto [from, to] = edge_segment(triangle, edge);
        const point3 crossing = crossing_of(line, leaves ? segment{from, to} : segment{to, from});
        const bool behind = line.along(crossing) < 0;
        if (behind == leaves && !same_point(crossing, walked.first)) return edge;
    }
    return std::nullopt;
}

/// Rounding makes an edge along which the line runs seem to cross it, anywhere between its ends.
/// The walk must begin on the stretch of the line that holds the start, or it would report a
/// crossing behind its start or miss one ahead.
tin_triangle* slide_to_start(const segment& walked, tin_triangle* triangle) {
    for (int steps = 0; steps <= most_triangles(); ++steps) {
        const std::optional<int> edge = edge_towards_start(walked, *triangle);
        if (!edge || is_hull(triangle->edge[*edge])) return triangle;
        triangle = load_neighbour(*triangle, *edge);
    }
    internal_error();
}

/// Where the line from `from` to `to` reaches `box`; none when it passes by. The two must not lie
/// beyond the same side.
std::optional<point3> entry_into(const rectangle& box, const point3& from, const point3& to) {
    const vector3 u = vector_between(from, to);
    point3 entry = from;
    if (const double x = std::clamp(entry.x, box.min_x, box.max_x); x != entry.x)
        entry = {x, from.y + (x - from.x) * u.y / u.x};
    if (const double y = std::clamp(entry.y, box.min_y, box.max_y); y != entry.y)
        entry = {from.x + (y - from.y) * u.x / u.y, y};

    // A line through a corner must not miss it by rounding.
    if (!contains(widened(box, 1e-8), entry)) return std::nullopt;
    entry.x = std::clamp(entry.x, box.min_x, box.max_x);
    return entry;
}

} // namespace

tin_triangle* trace_start(segment_walk& walk, const segment& line) {
    const triangle_pin search_from = walk.walk_current;
    walk = {.walk_segment = line};
    clip_to_extents(walk);
    if (walk.walk_outside) return nullptr;

    const segment& clipped = walk.walk_segment;
    if (auto* located = locate_triangle(dtm.triangle_stack, clipped.first, search_from.get()))
        walk.walk_current = slide_to_start(clipped, turn_to_face(clipped, *located));
    return walk.walk_current.get();
}

tin_triangle* trace_next(segment_walk& walk) {
    walk.walk_next = nullptr;
    trace_check_memory(walk);
    if (++walk.steps > most_triangles()) internal_error();

    const ruler line{walk.walk_segment};
    const int edges_to_try = std::exchange(walk.walk_first_step, false) ? 3 : 2;
    const auto edge =
        exit_edge(line, *walk.walk_current, after(walk.walk_entry_edge), edges_to_try);
    if (!edge) return nullptr;

    const segment crossed = edge_segment(*walk.walk_current, *edge);
    const point3 crossing = crossing_of(line, crossed);
    if (line.ends_by(crossing)) return nullptr;

    walk.walk_edge = crossed;
    walk.crossing = crossing;
    walk.crossed_at_vertex = line.across(crossed.second) == 0;
    walk.walk_next = load_neighbour(*walk.walk_current, *edge);
    walk.walk_outside = !walk.walk_next;
    return walk.walk_next.get();
}

void trace_advance(segment_walk& walk) {
    trace_entry_edge(walk);
    walk.walk_previous = walk.walk_current;
    walk.walk_current = walk.walk_next;
}

void trace_entry_edge(segment_walk& walk) {
    for (int i = 0; i < 3; ++i) {
        if (!leads_to(walk.walk_next->edge[i], *walk.walk_current)) continue;
        walk.walk_entry_edge = i;
        return;
    }
}

void trace_reset(segment_walk& walk) {
    walk = {};
}

void clip_to_extents(segment_walk& walk) {
    const auto [start, end] = walk.walk_segment;
    const rectangle& box = clip_box = dtm.header.extents;
    walk.walk_outside = true;
    if (box.min_x > box.max_x || box.min_y > box.max_y) return;
    if (box_outcode(start) & box_outcode(end)) return;

    const std::optional<point3> first = entry_into(box, start, end);
    const std::optional<point3> second = entry_into(box, end, start);
    if (!first || !second) return;
    walk.walk_segment = {*first, *second};
    walk.walk_outside = false;
}

segment_class trace_classify_edge(segment_walk& walk, const tin_triangle& triangle, int edge) {
    walk.walk_edge = edge_segment(triangle, edge);
    return classify_segments(walk.walk_segment, walk.walk_edge);
}

void trace_back_edge(segment_walk& walk, const tin_triangle& triangle, int edge) {
    walk.walk_edge = {*triangle.vertex[before(edge)], walk.walk_edge.first};
}

void trace_check_memory(const segment_walk& walk) {
    check_memory_budget(walk.walk_current.get());
}

} // namespace qor
