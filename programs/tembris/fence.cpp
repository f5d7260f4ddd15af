/*
 * Answers whether a point lies in a fence and where a segment runs through it, with box trees
 * picking out the edges worth testing. A fence keeps its border as one outline and its convex
 * pieces as others. Point tests combine the counting of edges in `encloses` with the tolerance in
 * `lies_on`. Segment tests cut the segment at its contacts with an outline and put the middle of
 * each stretch to a point test.
 */
#include "programs/tembris/fence.h"

#include "programs/tembris/convex_pieces.h"

#include <algorithm>

namespace qor {
namespace {

// The boxes keep the order of the items, so an index that the tree hands back also finds the item.
template <class Item, class Box> box_tree tree_of(const std::vector<Item>& items, Box box_of) {
    std::vector<rectangle> boxes(items.size());
    std::ranges::transform(items, boxes.begin(), box_of);
    return box_tree{boxes};
}

// Without the margin, the box of a lone point would miss a level or upright edge that it lies just
// beside.
rectangle reach_of(const segment& s) {
    return widened(box_around(s.first, s.second), edge_reach);
}

rectangle box_at(const point3& p) {
    return {p.x, p.y, p.x, p.y};
}

std::vector<outline> pieces_of(const ring& corners) {
    const piece_list pieces = decompose_ring(corners);
    return {pieces.begin(), pieces.end()};
}

/// How far along the segment the foot of `p` lies: 0 at its first end, 1 at its second.
double fraction_along(const segment& s, const point3& p) {
    const vector3 whole = vector_between(s.first, s.second);
    const vector3 part = vector_between(s.first, p);
    // Coinciding ends would divide by zero; `contacts` turns them away first.
    return (part.x * whole.x + part.y * whole.y) / (whole.x * whole.x + whole.y * whole.y);
}

point3 point_along(const segment& s, double fraction) {
    return {std::lerp(s.first.x, s.second.x, fraction), std::lerp(s.first.y, s.second.y, fraction)};
}

side side_of_line(const segment& line, const point3& p) {
    const double det = orientation_det(line.second, p, line.first);
    // The determinant is distance times length, so no division is needed. For an edge 10 long and
    // a point 1e-9 beside it, 1e-8 is within 1e-7: on.
    if (std::abs(det) <= edge_reach * plane_distance(line.first, line.second)) return side::on;
    return det > 0 ? side::left : side::right;
}

bool lies_on(const outline& shape, const point3& p) {
    bool found = false;
    // The tree confines the test to the edge's own stretch, as `side_of_line` measures against the
    // endless line.
    shape.edge_boxes.for_each_meeting(box_at(p), [&](std::size_t edge) {
        found = found || side_of_line(shape.edges[edge], p) == side::on;
    });
    return found;
}

/// Counts the edges to the right of `p`. A point on a diagonal falls to exactly one of its two
/// pieces, because both take the edge from its lower end to its upper.
bool encloses(const outline& shape, const point3& p) {
    const rectangle ray{p.x, p.y, shape.edge_boxes.extents().max_x, p.y};
    bool odd = false;
    shape.edge_boxes.for_each_meeting(ray, [&](std::size_t edge) {
        const auto& [lower, upper] =
            std::ranges::minmax(shape.edges[edge].first, shape.edges[edge].second, {}, &point3::y);
        // The half-open range counts a corner between two rising edges once and leaves out level
        // edges.
        if (lower.y <= p.y && p.y < upper.y && exact_turn(lower, upper, p) > 0) odd = !odd;
    });
    return odd;
}

/// The fractions of the segment at which it crosses an edge or passes a corner, in no order.
std::vector<double> contacts(const segment& s, const outline& shape) {
    std::vector<double> fractions;
    if (same_point(s.first, s.second)) return fractions;
    const auto note = [&](const point3& p) {
        const double fraction = fraction_along(s, p);
        if (0 <= fraction && fraction <= 1) fractions.push_back(fraction);
    };
    shape.edge_boxes.for_each_meeting(box_around(s.first, s.second), [&](std::size_t place) {
        const segment& edge = shape.edges[place];
        // The other end is noted by the edge that begins there.
        if (side_of_line(s, edge.first) == side::on) note(edge.first);
        const double from = orientation_det(s.second, edge.first, s.first);
        const double to = orientation_det(s.second, edge.second, s.first);
        // The determinant changes evenly along the edge: 6 at one end and -2 at the other put the
        // crossing at 6 / 8 = 0.75.
        if ((from > 0) != (to > 0)) note(point_along(edge, from / (from - to)));
    });
    return fractions;
}

/// Between two contacts a segment keeps to one side, so the middle speaks for the whole stretch.
template <class Locate>
std::optional<segment> first_stretch_inside(const segment& s, const outline& shape, Locate locate) {
    if (same_point(s.first, s.second)) return std::nullopt;
    std::vector<double> ends = contacts(s, shape);
    ends.push_back(1);
    std::ranges::sort(ends);
    double begin = 0;
    for (const double end : ends) {
        // Across a square from 0 to 4, the segment (-2, 2) to (6, 2) has contacts at 0.25 and
        // 0.75. The middle at 0.125 is outside, the one at 0.5 inside, so (0, 2) to (4, 2) is
        // returned.
        if (locate(point_along(s, (begin + end) / 2)) == placement::inside)
            return segment{point_along(s, begin), point_along(s, end)};
        begin = end;
    }
    return std::nullopt;
}

} // namespace

// `edges` must stay declared before `edge_boxes`, which is built from it.
outline::outline(const ring& corners)
    : edges{edges_of(corners)}, edge_boxes{tree_of(edges, reach_of)} {}

fence::fence(const ring& corners)
    : border{corners}, pieces{pieces_of(corners)}, piece_boxes{
                                                       tree_of(pieces, [](const outline& piece) {
                                                           return piece.edge_boxes.extents();
                                                       })} {}

placement point_in_piece(const outline& piece, const point3& p) {
    if (lies_on(piece, p)) return placement::on_edge;
    return encloses(piece, p) ? placement::inside : placement::outside;
}

placement point_in_pieces(const fence& area, const point3& p) {
    bool enclosed = false;
    area.piece_boxes.for_each_meeting(box_at(p), [&](std::size_t piece) {
        enclosed = enclosed || encloses(area.pieces[piece], p);
    });
    // Only the border is tested for closeness, so a point on a diagonal still counts as inside.
    return enclosed && !lies_on(area.border, p) ? placement::inside : placement::outside;
}

std::optional<segment> segment_through_piece(const segment& s, const outline& piece) {
    return first_stretch_inside(s, piece,
                                [&](const point3& p) { return point_in_piece(piece, p); });
}

std::optional<segment> segment_through_pieces(const segment& s, const fence& area) {
    return first_stretch_inside(s, area.border,
                                [&](const point3& p) { return point_in_pieces(area, p); });
}

bool clear_of_fence(const segment& s, const fence& area) {
    bool clear = true;
    area.border.edge_boxes.for_each_meeting(box_around(s.first, s.second), [&](std::size_t place) {
        const segment& edge = area.border.edges[place];
        const side first = side_of_line(edge, s.first);
        // An edge from (0, 0) to (4, 4) fails the segment (3, 7) to (7, 3): its line parts the
        // ends, though the two never touch.
        clear = clear && first != side::on && first == side_of_line(edge, s.second);
    });
    return clear;
}

bool segment_strays_to(placement wanted, const segment& s, const fence& area) {
    if (wanted == placement::inside) return segment_through_pieces(s, area).has_value();
    // With both ends inside, one contact is enough, because the border itself counts as outside.
    return !contacts(s, area.border).empty();
}

} // namespace qor
