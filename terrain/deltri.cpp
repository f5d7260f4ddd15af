#include "terrain/deltri.h"

#include "platform/memory.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/run.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace qor {
namespace {

/// An edge of the ring around a new point, as a triangle that is about to go has it.
struct ring_edge {
    tin_triangle* owner;
    int index;
    /// For the edge from the new point to where this one begins.
    std::uint8_t spoke_flags = 0;
};

tin_edge edge_to(tin_triangle& neighbour, int twin, std::uint8_t flags = 0) {
    return {&neighbour, 0, static_cast<std::uint8_t>(twin), flags};
}

void load_neighbours(tin_triangle& triangle) {
    for (int i = 0; i < 3; ++i)
        load_neighbour(triangle, i);
}

tin_point& apex_across(const tin_edge& edge) {
    return *edge.neighbour->vertex[before(edge.twin)];
}

// The frame

constexpr double outer_margin = 0.02;
constexpr double inner_margin = 0.01;

constexpr std::array<std::array<frame_point, 3>, 10> frame_triangles{{
    {outer_lower_left, outer_lower_right, inner_lower_left},
    {inner_lower_left, outer_lower_right, inner_lower_right},
    {outer_lower_right, outer_upper_right, inner_lower_right},
    {inner_lower_right, outer_upper_right, inner_upper_right},
    {outer_upper_right, outer_upper_left, inner_upper_right},
    {inner_upper_right, outer_upper_left, inner_upper_left},
    {outer_upper_left, outer_lower_left, inner_upper_left},
    {inner_upper_left, outer_lower_left, inner_lower_left},
    {inner_lower_left, inner_lower_right, inner_upper_right},
    {inner_lower_left, inner_upper_right, inner_upper_left},
}};

std::array<point3, frame_point_count> frame_corners() {
    const rectangle outer = widened(dtm.header.extents, outer_margin);
    const rectangle inner = widened(dtm.header.extents, inner_margin);
    return {{{outer.min_x, outer.min_y},
             {outer.max_x, outer.min_y},
             {outer.max_x, outer.max_y},
             {outer.min_x, outer.max_y},
             {inner.max_x, inner.min_y},
             {inner.min_x, inner.max_y},
             {inner.min_x, inner.min_y},
             {inner.max_x, inner.max_y}}};
}

// Splitting

/// Fills a ring of edges with one triangle from each of them to `centre`; returns the last.
template <std::size_t Count>
tin_triangle& fill_ring(triangle_list& stack, tin_point& centre,
                        const std::array<ring_edge, Count>& ring) {
    const out_of_memory_message no_room{"Out of RAM: split_triangle"};
    std::array<tin_triangle*, Count> star{};
    for (std::size_t i = 0; i < Count; ++i) {
        const tin_triangle& owner = *ring[i].owner;
        const int edge = ring[i].index;
        star[i] = &add_triangle(stack, centre, *owner.vertex[edge], *owner.vertex[after(edge)]);
        // A piece of what a trim or a delete took out stays out.
        star[i]->flags = removal_marks(owner);
        take_edge(*star[i], 1, owner.edge[edge]);
    }
    for (std::size_t i = 0; i < Count; ++i)
        take_edge(*star[i], 0, edge_to(*star[(i + Count - 1) % Count], 2, ring[i].spoke_flags));
    return *star.back();
}

/// A point that is on an edge only within the tolerance may lie beyond the other edges of a very
/// thin neighbour; splitting there would turn a triangle over.
bool can_split_edge(const tin_triangle& triangle, int edge, const point3& point) {
    if (is_hull(triangle.edge[edge])) fatal_error("Point is not inside hull: insert_pt");
    const std::array ring{triangle.vertex[edge], &apex_across(triangle.edge[edge]),
                          triangle.vertex[after(edge)], triangle.vertex[before(edge)]};
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (orientation_det(*ring[i], *ring[(i + 1) % ring.size()], point) <= 0) return false;
    return true;
}

/// The vertex on which the point just located in `triangle` falls, if there is one.
std::optional<insertion> vertex_under(tin_triangle& triangle, const point3& point) {
    if (const auto corner = coincident_vertex(triangle, point))
        return insertion{triangle.vertex[*corner], &triangle};
    for (int i = 0; i < 3; ++i) {
        if (location.side_marks[i] != side::on) continue;
        tin_triangle* neighbour = load_neighbour(triangle, i);
        if (neighbour && same_point(apex_across(triangle.edge[i]), point))
            return insertion{&apex_across(triangle.edge[i]), neighbour};
    }
    return std::nullopt;
}

// Swapping

/// How far off its circle a fourth point must lie at least to be inside or outside it: as far as
/// rounding can move four points at coordinates of up to about 4,500,000.
constexpr double least_circle_margin = 2e-9;

/// Hardly ever do more edges around a new point wait for their test at one time.
constexpr std::size_t usual_suspects = 32;

/// `in_circle` for a counter-clockwise triangle. Most points are outside, which the sign of a
/// determinant tells without a division or a root.
bool in_circle_of(const point3& p, const point3& q, const point3& r, const point3& point) {
    const auto lifted = [&p](const point3& other) {
        const double x = other.x - p.x;
        const double y = other.y - p.y;
        return vector3{x, y, x * x + y * y};
    };
    const vector3 normal = cross_product(lifted(q), lifted(r));
    const vector3 t = lifted(point);
    return normal.x * t.x + normal.y * t.y + normal.z * t.z < 0 &&
           in_circle(circumcircle(p, q, r), point);
}

/// Gives the record other vertices. It was outside for the frame's sake if it touched the frame,
/// and is marked so again when it is written.
void reshape(tin_triangle& triangle, const std::array<tin_point*, 3>& vertices) {
    if (touches_frame(triangle)) triangle.flags &= static_cast<std::uint8_t>(~TRI_OUTSIDE);
    for (int i = 0; i < 3; ++i) {
        --triangle.vertex[i]->count;
        ++vertices[i]->count;
    }
    triangle.vertex = vertices;
}

int edge_towards(const tin_triangle& triangle, const tin_triangle& neighbour) {
    for (int i = 0; i < 3; ++i)
        if (triangle.edge[i].neighbour == &neighbour) return i;
    internal_error();
}

} // namespace

void create_frame() {
    const paging_pause no_paging;
    std::array<tin_point*, frame_point_count> points{};
    for (tin_point** slot = points.data(); const point3& corner : frame_corners())
        *slot++ = &cache_point({corner, dtm.next_point_number++});

    edge_joiner joiner;
    for (const auto& [a, b, c] : frame_triangles)
        joiner.join(add_triangle(dtm.triangle_stack, *points[a], *points[b], *points[c]));
    // Only now: joining a triangle rewrites its neighbours' sides of their edges.
    for (tin_triangle& triangle : dtm.triangle_stack)
        for (tin_edge& edge : triangle.edge)
            edge.flags = EDGE_FIXED;
    // The data will lie on both sides of the diagonal, edge 0 of the last triangle.
    tin_triangle& last = *dtm.triangle_stack.tail->data;
    take_edge(last, 0, edge_to(*last.edge[0].neighbour, last.edge[0].twin));
}

insertion insert_pt(triangle_list& stack, tin_point& point, optimise swaps) {
    point.flags &= static_cast<std::uint8_t>(~PT_COINCIDENT);
    const point_pin keep_point{point};
    tin_triangle* holder = locate_triangle(stack, point);
    if (!holder) fatal_error("Point is not inside hull: insert_pt");

    if (const std::optional<insertion> existing = vertex_under(*holder, point)) {
        if (existing->vertex != &point) point.flags |= PT_COINCIDENT;
        return *existing;
    }
    const triangle_pin newest{split_triangle(stack, *holder, point)};
    if (swaps == optimise::yes) optimize_pt(point, *newest);
    ++dtm.header.point_count;
    check_memory();
    return {&point, newest.get()};
}

tin_triangle& split_triangle(triangle_list& stack, tin_triangle& triangle, tin_point& point) {
    const paging_pause no_paging;
    load_neighbours(triangle);
    track_change(triangle);
    for (int i = 0; i < 3; ++i) {
        if (location.side_marks[i] != side::on || !can_split_edge(triangle, i, point)) continue;
        location.on_edge_index = i;
        return split_triangle_on_edge(stack, triangle, point);
    }
    tin_triangle& newest =
        fill_ring<3>(stack, point, {{{&triangle, 0}, {&triangle, 1}, {&triangle, 2}}});
    delete_triangle(stack, triangle);
    return newest;
}

tin_triangle& split_triangle_on_edge(triangle_list& stack, tin_triangle& triangle,
                                     tin_point& point) {
    const paging_pause no_paging;
    load_neighbours(triangle);
    const int edge = location.on_edge_index;
    const tin_edge split = triangle.edge[edge];
    if (!split.neighbour) internal_error();
    tin_triangle& other = *split.neighbour;
    load_neighbours(other);
    track_change(other);

    tin_triangle& newest = fill_ring<4>(stack, point,
                                        {{{&other, after(split.twin), split.flags},
                                          {&other, before(split.twin)},
                                          {&triangle, after(edge), split.flags},
                                          {&triangle, before(edge)}}});
    delete_triangle(stack, triangle);
    delete_triangle(stack, other);
    return newest;
}

void optimize_pt(tin_point& point, tin_triangle& start) {
    const out_of_memory_message no_room{"Out of RAM: optimize_pt"};
    const paging_pause no_paging;
    std::vector<tin_triangle*> suspects;
    suspects.reserve(usual_suspects);
    for (vertex_fan fan{start, point, turn::counter_clockwise}; fan; ++fan)
        suspects.push_back(fan.get());

    while (!suspects.empty()) {
        tin_triangle& triangle = *suspects.back();
        suspects.pop_back();
        const std::optional<int> corner = vertex_index(triangle, point);
        if (!corner) internal_error();
        tin_triangle* opposite = load_neighbour(triangle, after(*corner));
        if (opposite && swap_test(*opposite, triangle)) {
            suspects.push_back(opposite);
            suspects.push_back(&triangle);
        }
    }
}

bool swap_test(tin_triangle& a, tin_triangle& b, bool force) {
    const int edge = edge_towards(a, b);
    if (is_fixed(a.edge[edge])) return false;

    const tin_point& near = *a.vertex[before(edge)];
    const tin_point& from = *a.vertex[edge];
    const tin_point& to = *a.vertex[after(edge)];
    const tin_point& far = apex_across(a.edge[edge]);
    const bool wanted = force || in_circle_of(near, from, to, far) || is_degenerate(a);
    if (!wanted || is_border(a, b)) return false;
    if (!turns_left(near, from, far) || !turns_left(near, far, to)) return false;
    swap_diagonal(a, edge);
    return true;
}

void swap_diagonal(tin_triangle& a, int edge) {
    const paging_pause no_paging;
    load_neighbours(a);
    tin_triangle& b = *a.edge[edge].neighbour;
    load_neighbours(b);
    track_change(a);
    track_change(b);

    // The quadrilateral, counter-clockwise from the apex of `a`: side i begins at corner i.
    const int twin = a.edge[edge].twin;
    const std::array corners{a.vertex[before(edge)], a.vertex[edge], b.vertex[before(twin)],
                             a.vertex[after(edge)]};
    const std::array sides{a.edge[before(edge)], b.edge[after(twin)], b.edge[before(twin)],
                           a.edge[after(edge)]};
    if (run.g_switch) erase_line(*corners[1], *corners[3]);

    reshape(a, {corners[0], corners[1], corners[2]});
    reshape(b, {corners[0], corners[2], corners[3]});
    take_edge(a, 0, sides[0]);
    take_edge(a, 1, sides[1]);
    take_edge(b, 1, sides[2]);
    take_edge(b, 2, sides[3]);
    take_edge(a, 2, edge_to(b, 0));
    if (run.g_switch) plot_line(*corners[0], *corners[2]);
}

circle circumcircle(const point3& p, const point3& q, const point3& r) {
    const vector3 u{q.x - p.x, q.y - p.y};
    const vector3 w{r.x - p.x, r.y - p.y};
    const double det = 2 * (u.x * w.y - u.y * w.x);
    if (det == 0) return {p, {}, std::numeric_limits<double>::infinity()};

    const double uu = u.x * u.x + u.y * u.y;
    const double ww = w.x * w.x + w.y * w.y;
    const vector3 centre{(w.y * uu - u.y * ww) / det, (u.x * ww - w.x * uu) / det};
    return {p, centre, std::sqrt(centre.x * centre.x + centre.y * centre.y)};
}

bool in_circle(const circle& round, const point3& point) {
    // The squares of radius and distance would cancel for a large circle; their difference does
    // not.
    const vector3 t{point.x - round.through.x, point.y - round.through.y};
    const double depth = t.x * (2 * round.to_centre.x - t.x) + t.y * (2 * round.to_centre.y - t.y);

    // Rounding the coordinates moves the point, and the three through which the circle runs, by
    // less than the margin; a point so close to the circle lies on it. Up to coordinates of about
    // 4,500,000 the least margin is the larger, so that a site gets the same diagonals wherever it
    // lies.
    if (depth <= 2 * round.radius * least_circle_margin) return false;
    // The point is inside by now, so the box around the circle holds all four.
    const double x = round.through.x + round.to_centre.x;
    const double y = round.through.y + round.to_centre.y;
    const double r = round.radius;
    return depth > 2 * r * rounding_distance({x - r, y - r, x + r, y + r});
}

tin_triangle& cr_triang(tin_point& first, tin_point& second, tin_point& third) {
    const out_of_memory_message no_room{"Out of RAM: cr_triang"};
    auto* triangle = new_record<record_kind::triangle>(tin_triangle{{&first, &second, &third}});
    for (tin_point* vertex : triangle->vertex)
        ++vertex->count;
    return *triangle;
}

tin_triangle& add_triangle(triangle_list& stack, tin_point& first, tin_point& second,
                           tin_point& third) {
    tin_triangle& triangle = cr_triang(first, second, third);
    if (run.g_switch) plot_triangle(triangle);
    push_tri_stk(stack, triangle);
    return triangle;
}

void delete_triangle(triangle_list& stack, tin_triangle& triangle) {
    if (!triangle.node) internal_error();
    pop_triangle(stack, *triangle.node);
}

void take_edge(tin_triangle& triangle, int edge, const tin_edge& outer) {
    triangle.edge[edge] = outer;
    if (outer.neighbour) outer.neighbour->edge[outer.twin] = edge_to(triangle, edge, outer.flags);
}

void edge_joiner::expect(const tin_point& from, const tin_point& to, const tin_edge& outer) {
    across_[{from.number, to.number}] = outer;
}

void edge_joiner::join(tin_triangle& triangle) {
    for (int i = 0; i < 3; ++i) {
        const tin_point& from = *triangle.vertex[i];
        const tin_point& to = *triangle.vertex[after(i)];
        const tin_edge outer = across_[{from.number, to.number}];
        take_edge(triangle, i, outer);
        if (!outer.neighbour) expect(to, from, edge_to(triangle, i, outer.flags));
    }
}

void track_change(const tin_triangle& triangle) {
    if (!dtm.edit_window_tracking) return;
    for (const tin_point* vertex : triangle.vertex)
        update_surface_extents(*vertex);
}

bool is_degenerate(const tin_triangle& triangle) {
    return collinear(*triangle.vertex[0], *triangle.vertex[1], *triangle.vertex[2]);
}

void check_tin() {
    for (const tin_triangle& triangle : dtm.triangle_stack)
        for (int i = 0; i < 3; ++i)
            if (is_hull(triangle.edge[i]) && !is_frame_point(*triangle.vertex[i]) &&
                !is_frame_point(*triangle.vertex[after(i)]))
                internal_error();
}

void remove_duplicate_triangles() {
    std::set<file_offset> seen;
    for (triangle_node* next = dtm.triangle_stack.head; next;) {
        triangle_node& node = *std::exchange(next, next->next);
        tin_triangle& triangle = *node.data;
        if (triangle.offset == 0 || seen.insert(triangle.offset).second) continue;
        if (triangle.flags & TRI_LOCKED) continue;
        for (const tin_edge& edge : triangle.edge)
            if (edge.neighbour) link_on_disk(edge.neighbour->edge[edge.twin], triangle.offset);
        pop_triangle(dtm.triangle_stack, node);
    }
}

void push_pt_stk(double_list<tin_point>& stack, tin_point& point) {
    const out_of_memory_message no_room{"Out of RAM: push_pt_stk"};
    app_double(stack, point);
}

tin_point& pop_pt_stk(double_list<tin_point>& stack) {
    tin_point& point = *stack.tail->data;
    remove_dnode(stack, *stack.tail);
    return point;
}

} // namespace qor
