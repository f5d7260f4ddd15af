#include "terrain/deltri1.h"

#include "platform/text.h"
#include "platform/text_file.h"
#include "terrain/deltri.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/run.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace qor {
namespace {

/// One half of a cavity: its vertices, clockwise from one end of the segment to the other. Where
/// the crossed triangles surround a vertex, the one from which it hangs comes twice.
using rim = std::vector<tin_point*>;

/// What a segment crosses on its way.
struct cavity {
    std::vector<tin_triangle*> crossed_triangles;
    rim left;
    rim right;
};

using ear = std::array<tin_point*, 3>;

void bring_back(tin_triangle& triangle) {
    if (is_inside(triangle) || touches_frame(triangle)) return;
    triangle.flags &= static_cast<std::uint8_t>(~(TRI_OUTSIDE | TRI_TRIMMED));
    track_change(triangle);
}

/// Fixes the edge from `b` to `a` when there is one. `start` has `b` as a vertex.
bool fix_existing_edge(tin_triangle& start, const tin_point& a, const tin_point& b) {
    for (vertex_fan fan{start, b, turn::counter_clockwise}; fan; ++fan) {
        const int edge = fan.corner();
        if (fan->vertex[after(edge)] != &a) continue;
        fix_edge(*fan, edge);
        bring_back(*fan);
        bring_back(*fan->edge[edge].neighbour);
        return true;
    }
    return false;
}

bool is_right_of(const segment& line, const point3& point) {
    return orientation_det(line.second, point, line.first) < 0;
}

bool lies_on(const segment& line, const point3& point) {
    return point_side(line.first, line.second, point) == side::on;
}

/// An edge through which the segment leaves a triangle: it runs from the right to the left.
struct exit_edge {
    tin_triangle* triangle;
    int index;

    tin_point* right() const { return triangle->vertex[index]; }
    tin_point* left() const { return triangle->vertex[after(index)]; }
};

/// The way out of the triangles around the start of `line`.
exit_edge first_exit(tin_triangle& start, const segment& line) {
    for (vertex_fan fan{start, line.first, turn::counter_clockwise}; fan; ++fan) {
        const exit_edge exit{fan.get(), after(fan.corner())};
        if (is_right_of(line, *exit.right()) && !is_right_of(line, *exit.left())) return exit;
    }
    fatal_error("Unable to insert breakline segment ");
}

/// Follows the segment from `b` through `exit` to `a`, or tells why it has to stop on the way.
std::variant<cavity, breakline_result> find_cavity(exit_edge exit, tin_point& a, tin_point& b) {
    const segment line{b, a};
    cavity found{{exit.triangle}, {&b, exit.left()}, {&b, exit.right()}};
    while (std::ssize(found.crossed_triangles) < most_crossed_triangles) {
        // Its ends lie on either side of the segment, so the segment would cut through it.
        if (is_fixed(exit.triangle->edge[exit.index])) return breakline_result::crosses_fixed_edge;
        const int entry = exit.triangle->edge[exit.index].twin;
        tin_triangle* next = load_neighbour(*exit.triangle, exit.index);
        if (!next) internal_error();
        found.crossed_triangles.push_back(next);

        tin_point* apex = next->vertex[before(entry)];
        if (apex == &a) {
            found.left.push_back(&a);
            found.right.push_back(&a);
            std::ranges::reverse(found.right);
            return found;
        }
        if (lies_on(line, *apex)) return breakline_result::through_vertex;
        const bool on_right = is_right_of(line, *apex);
        (on_right ? found.right : found.left).push_back(apex);
        exit = {next, on_right ? before(entry) : after(entry)};
    }
    return breakline_result::too_many_triangles;
}

/// Cuts convex corners off the rim, lap after lap, until only the segment is left. Every vertex of
/// the rim can see the segment, so no other vertex lies in such a corner. False when a lap finds
/// only flat ones.
bool cut_ears(rim vertices, std::vector<ear>& ears) {
    while (vertices.size() > 2) {
        rim uncut{vertices.front()};
        for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
            const ear corner{uncut.back(), vertices[i + 1], vertices[i]};
            if (turns_left(*corner[0], *corner[1], *corner[2]))
                ears.push_back(corner);
            else
                uncut.push_back(vertices[i]);
        }
        uncut.push_back(vertices.back());
        if (uncut.size() == vertices.size()) return false;
        vertices = std::move(uncut);
    }
    return true;
}

/// Deletes the crossed triangles and returns what lies around the hole.
edge_joiner empty_cavity(triangle_list& stack, const std::vector<tin_triangle*>& crossed) {
    edge_joiner joiner;
    for (tin_triangle* triangle : crossed) {
        track_change(*triangle);
        for (int i = 0; i < 3; ++i) {
            const tin_triangle* neighbour = load_neighbour(*triangle, i);
            tin_edge outer = triangle->edge[i];
            // An edge that hangs in the cavity keeps its mark, but gets new triangles on both
            // sides.
            if (std::ranges::find(crossed, neighbour) != crossed.end()) outer.neighbour = nullptr;
            joiner.expect(*triangle->vertex[i], *triangle->vertex[after(i)], outer);
        }
    }
    for (tin_triangle* triangle : crossed) {
        detach_triangle(*triangle);
        delete_triangle(stack, *triangle);
    }
    return joiner;
}

breakline_result cut_through(triangle_list& stack, tin_triangle& start, tin_point& a,
                             tin_point& b) {
    const segment line{b, a};
    const exit_edge exit = first_exit(start, line);
    if (lies_on(line, *exit.right()) || lies_on(line, *exit.left())) {
        // Refused, but a segment drawn along the edge of a gap still closes it there.
        tin_triangle* beyond = load_neighbour(*exit.triangle, exit.index);
        if (beyond && !is_inside(*exit.triangle) && !is_inside(*beyond)) {
            bring_back(*exit.triangle);
            bring_back(*beyond);
        }
        return breakline_result::through_vertex;
    }

    // The filling is planned first, so that a refusal leaves the triangles as they are.
    const std::variant<cavity, breakline_result> walked = find_cavity(exit, a, b);
    if (const auto* refusal = std::get_if<breakline_result>(&walked)) return *refusal;
    const cavity& hole = std::get<cavity>(walked);
    std::vector<ear> ears;
    if (!cut_ears(hole.right, ears) || !cut_ears(hole.left, ears))
        return breakline_result::cannot_fill;

    edge_joiner joiner = empty_cavity(stack, hole.crossed_triangles);
    joiner.expect(a, b, {.flags = EDGE_FIXED});
    joiner.expect(b, a, {.flags = EDGE_FIXED});
    for (const auto& [first, second, third] : ears)
        joiner.join(add_triangle(stack, *first, *second, *third));
    return breakline_result::inserted;
}

/// Paging must be paused. `start` has `b` as a vertex.
breakline_result force_edge(triangle_list& stack, tin_triangle& start, tin_point& a, tin_point& b) {
    const bool existed = fix_existing_edge(start, a, b);
    if (!existed && dtm.edit_window_tracking) update_surface_extents(b);
    optimize_pt(b, start);
    if (existed || (&a != &b && fix_existing_edge(start, a, b))) return breakline_result::inserted;
    return &a == &b ? breakline_result::no_length : cut_through(stack, start, a, b);
}

unsigned long link_value(const tin_edge& edge) {
    return edge.neighbour ? handle_of(edge.neighbour) : static_cast<std::uint32_t>(edge.offset);
}

std::string describe(const tin_triangle& triangle, dump_options with) {
    const auto& [a, b, c] = triangle.vertex;
    const auto& [ab, bc, ca] = triangle.edge;
    const unsigned long address = handle_of(&triangle);
    std::string text = formatted("MADR: %lx DADR: %ld", address, long{triangle.offset});
    if (with.locations)
        text += formatted("locs: %lf,%lf,%lf %lf,%lf,%lf %lf,%lf,%lf\n", a->x, a->y, a->z, b->x,
                          b->y, b->z, c->x, c->y, c->z);
    if (with.numbers) text += formatted("no: %d %d %d\n", a->number, b->number, c->number);
    if (with.links)
        text += formatted("e: %lx %lx %lx\n", link_value(ab), link_value(bc), link_value(ca));
    if (with.edge_flags) text += formatted("f: %d %d %d\n", ab.flags, bc.flags, ca.flags);
    return text;
}

} // namespace

breakline_result insert_breakline(triangle_list& stack, tin_point& a, tin_point& b) {
    const point_pin keep{a};
    const insertion end = insert_pt(stack, b, optimise::no);
    breakline_result result{};
    {
        const paging_pause no_paging;
        result = force_edge(stack, *end.triangle, a, *end.vertex);
    }
    check_memory();
    return result;
}

void fix_edge(tin_triangle& triangle, int edge) {
    const tin_triangle* neighbour = load_neighbour(triangle, edge);
    if (!neighbour) internal_error();
    tin_edge fixed = triangle.edge[edge];
    fixed.flags |= EDGE_FIXED;
    take_edge(triangle, edge, fixed);
}

void detach_triangle(tin_triangle& triangle) {
    const paging_pause no_paging;
    for (int i = 0; i < 3; ++i)
        if (tin_triangle* neighbour = load_neighbour(triangle, i))
            neighbour->edge[triangle.edge[i].twin].neighbour = nullptr;
}

void dump_tri_stack(const triangle_list& stack, dump_options with) {
    text_writer file{"debug.txt", file_mode::append};
    bool written = file.write("\n---Dumping Triangle Stack\n---\n");
    for (const triangle_node* node = stack.tail; node && written; node = node->prev)
        written = file.write(describe(*node->data, with));
}

} // namespace qor
