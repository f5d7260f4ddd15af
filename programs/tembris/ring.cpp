/*
 * Builds closed rings from loose corners and answers questions about their shape. `close_ring` and
 * `drop_duplicate_points` prepare a ring, and the other routines rely on its last point repeating
 * the first. Turns and meetings rest on `exact_turn`, which computes without rounding only when
 * the quick result is in doubt. Tests of edge pairs share `any_two_edges`, which leaves neighbours
 * out because they always have a corner in common.
 */
#include "programs/tembris/ring.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qor {
namespace {

constexpr double closing_tolerance = 1e-10;

/// A sum of six products without rounding: terms of rising size whose digits do not overlap.
class exact_sum {
public:
    void add_product(double a, double b) {
        const double product = a * b;
        // `fma` yields exactly what rounding took from the product. The two terms together stand
        // for it in full, and the smaller goes in first.
        add(std::fma(a, b, -product));
        add(product);
    }

    int sign() const {
        // The terms do not overlap, so the largest one that is not zero outweighs all below it.
        for (std::size_t i = count_; i-- > 0;)
            if (terms_[i] != 0) return terms_[i] > 0 ? 1 : -1;
        return 0;
    }

private:
    void add(double value) {
        for (std::size_t i = 0; i < count_; ++i) {
            const double sum = value + terms_[i];
            const double taken = sum - value;
            // Keeps what the rounded sum lost, while the sum moves on to the next term. Adding 1
            // to a term of 1e-20 carries 1 upward and leaves 1e-20 here.
            terms_[i] = (value - (sum - taken)) + (terms_[i] - taken);
            value = sum;
        }
        terms_[count_++] = value;
    }

    // Six products at two terms each; a seventh would run past the end.
    std::array<double, 12> terms_{};
    std::size_t count_ = 0;
};

bool spans_apart(double a1, double a2, double b1, double b2) {
    return std::max(a1, a2) < std::min(b1, b2) || std::max(b1, b2) < std::min(a1, a2);
}

bool boxes_apart(const segment& a, const segment& b) {
    return spans_apart(a.first.x, a.second.x, b.first.x, b.second.x) ||
           spans_apart(a.first.y, a.second.y, b.first.y, b.second.y);
}

bool lies_beside(const segment& s, const segment& line) {
    return exact_turn(line.first, line.second, s.first) *
               exact_turn(line.first, line.second, s.second) >
           0;
}

const point3& corner_before(const ring& corners, std::size_t place) {
    // The last point repeats the first, so the corner before place 0 is the last but one: place 3
    // in a square's five points.
    return corners[place > 0 ? place - 1 : corners.size() - 2];
}

int turn_at(const ring& corners, std::size_t place) {
    return exact_turn(corner_before(corners, place), corners[place], corners[place + 1]);
}

bool doubles_back_at(const ring& corners, std::size_t place) {
    const vector3 back = vector_between(corners[place], corner_before(corners, place));
    const vector3 ahead = vector_between(corners[place], corners[place + 1]);
    // In (0, 0), (4, 0), (2, 0) both neighbours of the middle corner lie to its left: -4 * -2 = 8,
    // so the ring turns back on itself.
    return turn_at(corners, place) == 0 && back.x * ahead.x + back.y * ahead.y > 0;
}

/// Whether `test` holds for some two edges that do not follow each other.
template <class Test> bool any_two_edges(const ring& corners, Test test) {
    // The first edge also follows the last, hence the shorter range for it. A square's four edges
    // give the pairs 0 with 2 and 1 with 3.
    const std::vector<segment> edges = edges_of(corners);
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t k = i + 2; k < edges.size() - (i == 0 ? 1 : 0); ++k)
            if (!boxes_apart(edges[i], edges[k]) && test(edges[i], edges[k])) return true;
    return false;
}

} // namespace

int exact_turn(const point3& p, const point3& q, const point3& r) {
    const double ahead = (p.x - r.x) * (q.y - r.y);
    const double behind = (p.y - r.y) * (q.x - r.x);
    const double rounding =
        2 * std::numeric_limits<double>::epsilon() * (std::abs(ahead) + std::abs(behind));
    // A difference beyond the possible rounding error has a certain sign, which settles all but
    // nearly straight corners.
    if (std::abs(ahead - behind) > rounding) return ahead > behind ? 1 : -1;
    if (rounding == 0) return 0;

    exact_sum det;
    // The products take the coordinates as they are, because differences between them would
    // already be rounded.
    for (const auto& [from, to] : {segment{p, q}, segment{q, r}, segment{r, p}}) {
        det.add_product(from.x, to.y);
        det.add_product(-from.y, to.x);
    }
    return det.sign();
}

bool segments_meet(const segment& a, const segment& b) {
    // For two segments on one line neither lies beside the other, and the boxes alone decide.
    return !boxes_apart(a, b) && !lies_beside(a, b) && !lies_beside(b, a);
}

std::vector<segment> edges_of(const ring& corners) {
    std::vector<segment> edges;
    for (std::size_t i = 1; i < corners.size(); ++i)
        edges.push_back({corners[i - 1], corners[i]});
    return edges;
}

void close_ring(ring& points) {
    if (points.empty()) return;
    // A nearly equal end gives way to an exact copy of the first point, so no tiny closing edge
    // remains.
    if (points.size() > 1 && same_point(points.front(), points.back(), closing_tolerance))
        points.pop_back();
    points.push_back(points.front());
}

void drop_duplicate_points(ring& corners) {
    ring distinct;
    for (const point3& corner : corners)
        if (distinct.empty() || !same_point(distinct.back(), corner)) distinct.push_back(corner);
    // This also takes off the closing point, which `close_ring` puts back. If all points coincide,
    // two equal ones remain, which make a single edge.
    while (distinct.size() > 1 && same_point(distinct.front(), distinct.back()))
        distinct.pop_back();
    close_ring(distinct);
    corners = std::move(distinct);
}

std::size_t lowest_vertex(const ring& corners) {
    return std::ranges::min_element(corners, {}, &point3::y) - corners.begin();
}

turn ring_orientation(const ring& corners) {
    // The lowest corner may be a straight one, but not the leftmost of the lowest.
    const auto outermost = std::ranges::min_element(corners, {}, [](const point3& p) {
        return std::pair{p.y, p.x};
    });
    // The first of equal points is found, never the closing copy, so a next corner exists for
    // `turn_at`.
    return turn_at(corners, outermost - corners.begin()) < 0 ? turn::clockwise
                                                             : turn::counter_clockwise;
}

turn first_corner_orientation(const ring& corners) {
    return turn_at(corners, 1) < 0 ? turn::clockwise : turn::counter_clockwise;
}

bool ring_is_convex(const ring& corners, turn orientation) {
    for (std::size_t place = 0; place + 1 < corners.size(); ++place)
        if (turn_at(corners, place) == -static_cast<int>(orientation)) return false;
    return true;
}

bool ring_self_crosses(const ring& corners) {
    return any_two_edges(corners, [](const segment& a, const segment& b) {
        return classify_segments(a, b) == segment_class::crossing;
    });
}

bool ring_is_simple(const ring& corners) {
    // Neighbouring edges always meet at their corner, so they are tested for folding back instead.
    for (std::size_t place = 0; place + 1 < corners.size(); ++place)
        if (doubles_back_at(corners, place)) return false;
    return !any_two_edges(corners, segments_meet);
}

double ring_area(const ring& corners) {
    // Signed triangles from the first corner; those beyond a hollow cancel out. A square of side 4
    // adds 0, 16, 16 and 0, which halves to 16.
    double twice_area = 0;
    for (const auto& [from, to] : edges_of(corners))
        twice_area += orientation_det(from, to, corners.front());
    return std::abs(twice_area) / 2;
}

bool points_in_rectangle(const std::vector<point3>& points, const segment& diagonal, double angle) {
    // Turns the plane about the diagonal's first end until the sides lie along the axes. At a
    // right angle, (2, 3) from that end becomes (3, -2).
    const auto along_the_sides = [&](const point3& p) {
        const vector3 v = vector_between(diagonal.first, p);
        return point3{v.x * std::cos(angle) + v.y * std::sin(angle),
                      v.y * std::cos(angle) - v.x * std::sin(angle)};
    };
    const rectangle box =
        widened(box_around({}, along_the_sides(diagonal.second)), closing_tolerance);
    return std::ranges::all_of(points,
                               [&](const point3& p) { return contains(box, along_the_sides(p)); });
}

} // namespace qor
