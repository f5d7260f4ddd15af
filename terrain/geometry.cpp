/*
 * Works out sides, angles, boxes, crossings and planes for points, mostly as seen in plan.
 * Sidedness rests on `orientation_det` judged against `collinear_tolerance`, which `point_side`,
 * `point_side_fast` and `turns_left` share. `classify_segments` first settles equal and clearly
 * separate segments, then takes a parallel or an oblique path; `segments_cross` works from slopes
 * with fixed tolerances of its own, so the two can answer differently. `set_box` and `box_outcode`
 * share `clip_box`, so the box must be set before points are tested.
 */
#include "terrain/geometry.h"

#include <array>

namespace qor {
namespace {

// Serves as an area for cross products and also as a length and a line coefficient, so a change
// here moves several unrelated thresholds.
constexpr double negligible = 1e-10;

double plane_cross(const vector3& u, const vector3& w) {
    return u.x * w.y - u.y * w.x;
}

double plane_dot(const vector3& u, const vector3& w) {
    return u.x * w.x + u.y * w.y;
}

vector3 along(const segment& s) {
    return vector_between(s.first, s.second);
}

bool parallel(const segment& a, const segment& b) {
    const vector3 u = along(a);
    const vector3 w = along(b);
    rectangle box = box_around(a.first, a.second);
    widen(box, b.first);
    widen(box, b.second);
    // The rounding error of the cross product grows with both the coordinates and the lengths, so
    // the limit does too. A segment of no length has cross product 0 and counts as parallel to
    // everything.
    const double lengths = std::abs(u.x) + std::abs(u.y) + std::abs(w.x) + std::abs(w.y);
    return std::abs(plane_cross(u, w)) < negligible + rounding_distance(box) * lengths;
}

unsigned outcode_against(const rectangle& box, const point3& p) {
    // The comparisons are strict, so a point on the border gets 0. For a box from 0 to 10 both
    // ways, (12, -1) gives 4 | 2 = 6.
    return (p.x < box.min_x ? left_of_box : 0U) | (p.y < box.min_y ? below_box : 0U) |
           (p.x > box.max_x ? right_of_box : 0U) | (p.y > box.max_y ? above_box : 0U);
}

/// For a point on the line. Unlike a box, this does not mind which way rounding has moved it.
bool between(const point3& p, const point3& q, const point3& t) {
    // Seen from a point between the ends, the ends lie in opposite directions. With ends at x = 0
    // and 10, t = 3 gives -3 * 7 = -21, and t = 12 gives -12 * -2 = 24.
    return plane_dot(vector_between(t, p), vector_between(t, q)) <= 0;
}

side side_of_det(double det, turn sense) {
    // A determinant of exactly 0 is not positive, so it comes out as right for counter-clockwise
    // and left for clockwise. Callers deal with `on` beforehand.
    return (det > 0) == (sense == turn::counter_clockwise) ? side::left : side::right;
}

segment_class classify_oblique(const segment& a, const segment& b) {
    const side r = point_side(a.first, a.second, b.first);
    const side s = point_side(a.first, a.second, b.second);
    if (r == s) return r == side::on ? segment_class::same : segment_class::apart;

    const side p = point_side(b.first, b.second, a.first);
    const side q = point_side(b.first, b.second, a.second);
    if (p == q) return segment_class::apart;

    // By now each segment has its ends on different sides of the other. For a from (0, 0) to (10,
    // 0), b from (5, -5) to (5, 5) crosses; b from (5, 0) to (5, 5) has an end on a and touches.
    const bool touch = r == side::on || s == side::on || p == side::on || q == side::on;
    return touch ? segment_class::touching : segment_class::crossing;
}

segment_class classify_parallel(const segment& a, const segment& b) {
    const auto& [p, q] = a;
    const auto& [r, s] = b;
    if ((same_point(r, p) && !in_box(p, q, s)) || (same_point(s, p) && !in_box(p, q, r)) ||
        ((same_point(r, q) || same_point(s, q)) && !in_box(r, s, p)))
        return segment_class::touching;
    // Just the first end of b is asked, so its direction matters: with a from x = 0 to 10, b from
    // 5 to 15 is overlapping, but b from 15 to 5 is parallel_other.
    return point_side(p, q, r) == side::on ? segment_class::overlapping
                                           : segment_class::parallel_other;
}

/// Where the lines of two segments that are not parallel cross.
point3 line_crossing(const segment& a, const segment& b) {
    const vector3 u = along(a);
    const vector3 w = along(b);
    // The fraction of a at which the crossing lies; outside 0 to 1 it is beyond the ends, and
    // nothing clamps it. For a from (0, 0) to (10, 0) and b from (4, -2) to (4, 6) it is 32 / 80 =
    // 0.4, hence x = 4.
    const double part = plane_cross(vector_between(a.first, b.first), w) / plane_cross(u, w);
    return {a.first.x + part * u.x, a.first.y + part * u.y, 0};
}

bool is_vertical(const segment& s) {
    return std::abs(along(s).x) < 1e-8;
}

double slope(const segment& s) {
    return is_vertical(s) ? 1e300 : along(s).y / along(s).x;
}

bool lies_along(const segment& shorter, const segment& longer) {
    const vector3 gap = vector_between(longer.first, shorter.first);
    // Measured along y, or along x for a vertical segment, not at right angles. One end is enough,
    // as the caller has already found the slopes equal.
    const double offset = is_vertical(longer) ? gap.x : gap.y - gap.x * slope(longer);
    return std::abs(offset) < 0.01 && in_box(longer.first, longer.second, shorter.first) &&
           in_box(longer.first, longer.second, shorter.second);
}

/// For a point on the segment's line. A side of the box that is too short to judge by is not asked.
bool strictly_within(const segment& s, const point3& p) {
    // Shrinking the box keeps a crossing at an end from counting as inside. A horizontal segment
    // at y = 5 gets min_y above max_y, so its height is not asked; a segment too short in both
    // directions contains nothing.
    const rectangle box = widened(box_around(s.first, s.second), -1e-7);
    const bool has_width = box.min_x < box.max_x;
    const bool has_height = box.min_y < box.max_y;
    return (has_width || has_height) && (!has_width || (box.min_x < p.x && p.x < box.max_x)) &&
           (!has_height || (box.min_y < p.y && p.y < box.max_y));
}

double length(const segment& s) {
    return plane_distance(s.first, s.second);
}

double z_along(const segment& s, const point3& t) {
    const vector3 u = along(s);
    const double square = plane_dot(u, u);
    if (square == 0) return s.first.z;
    // Projects t onto the segment in plan, so a point beside it takes the height at its foot and
    // one past an end is extrapolated. From (0, 0, 10) to (10, 0, 20), t = (4, 3) gives 10 + 10 *
    // 40 / 100 = 14.
    return s.first.z + u.z * plane_dot(vector_between(s.first, t), u) / square;
}

/// A triangle's height over its length, below which its area has too few digits to divide by.
constexpr double sliver_shape = 1e-4;

/// Goes along the longest side and then across. Rounding blurs the way across, which so weighs
/// only with the little by which the apex stands out from that side.
double sliver_z(std::array<point3, 3> corners, const point3& t) {
    const auto& [a, b, apex] = corners;
    const double longest =
        std::max({plane_distance(a, b), plane_distance(b, apex), plane_distance(apex, a)});
    // The names a, b and apex refer into the array, so each rotation gives them new corners. Two
    // turns suffice to bring the longest of three sides to a and b.
    for (int turns = 0; turns < 2 && plane_distance(a, b) < longest; ++turns)
        std::rotate(corners.begin(), corners.begin() + 1, corners.end());

    const double on_base = z_along({a, b}, t);
    if (collinear(a, b, apex)) return on_base;
    // Runs from 0 on the base to 1 at the apex. With the base at z 5 below an apex of z 7, a point
    // halfway across gets 5 + 0.5 * 2 = 6. The collinear case has returned already, so the divisor
    // is not 0.
    const double across = orientation_det(a, b, t) / orientation_det(a, b, apex);
    return on_base + across * (apex.z - z_along({a, b}, apex));
}

} // namespace

bool same_segment(const segment& a, const segment& b, double tolerance) {
    return (same_point(a.first, b.first, tolerance) && same_point(a.second, b.second, tolerance)) ||
           (same_point(a.first, b.second, tolerance) && same_point(a.second, b.first, tolerance));
}

double plane_distance(const point3& p, const point3& q) {
    const vector3 u = vector_between(p, q);
    return std::sqrt(plane_dot(u, u));
}

vector3 vector_between(const point3& p, const point3& q) {
    return {q.x - p.x, q.y - p.y, q.z - p.z};
}

vector3 cross_product(const vector3& u, const vector3& w) {
    return {u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, plane_cross(u, w)};
}

double direction_angle(const point3& p, const point3& q) {
    const vector3 u = vector_between(p, q);
    // x is tested before y, which is what gives coinciding points pi / 2. Directions this close to
    // an axis snap to its exact angle.
    if (std::abs(u.x) < negligible) return u.y >= 0 ? pi / 2 : 3 * pi / 2;
    if (std::abs(u.y) < negligible) return u.x >= 0 ? 0 : pi;
    const double angle = std::atan2(u.y, u.x);
    return angle < 0 ? angle + 2 * pi : angle;
}

double swept_angle(const point3& centre, const point3& p, const point3& q, turn sense) {
    const double difference = direction_angle(centre, q) - direction_angle(centre, p);
    if (std::abs(difference) < 0.0001) return 0;
    // With p at 350 degrees and q at 10, the difference is -340: counter-clockwise this becomes 20
    // after a full turn is added, clockwise 340.
    const double turned = sense == turn::counter_clockwise ? difference : -difference;
    const double angle = turned < 0 ? turned + 2 * pi : turned;
    return std::abs(angle - 2 * pi) < 1e-5 ? 0 : angle;
}

rectangle box_around(const point3& p, const point3& q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

rectangle widened(const rectangle& box, double margin) {
    return {box.min_x - margin, box.min_y - margin, box.max_x + margin, box.max_y + margin};
}

void widen(rectangle& box, const point3& p) {
    box = {std::min(box.min_x, p.x), std::min(box.min_y, p.y), std::max(box.max_x, p.x),
           std::max(box.max_y, p.y)};
}

bool in_box(const point3& p, const point3& q, const point3& t) {
    return contains(box_around(p, q), t);
}

void set_box(const point3& p, const point3& q) {
    // Replaces the one box that all callers of `box_outcode` share.
    clip_box = box_around(p, q);
}

unsigned box_outcode(const point3& p) {
    return outcode_against(clip_box, p);
}

double collinear_tolerance(const point3& p, const point3& q, const point3& r) {
    rectangle box = box_around(p, q);
    widen(box, r);
    // An area: the rounding of a coordinate times the extent of the points. Around 1,000,000 with
    // a 100 by 100 box it is about 4.4e-10 * 200 = 8.9e-8; near the origin the fixed 1e-10
    // dominates.
    return negligible + rounding_distance(box) * (box.max_x - box.min_x + box.max_y - box.min_y);
}

bool collinear(const point3& p, const point3& q, const point3& r) {
    return std::abs(orientation_det(p, q, r)) < collinear_tolerance(p, q, r);
}

bool turns_left(const point3& p, const point3& q, const point3& r) {
    return orientation_det(p, q, r) >= collinear_tolerance(p, q, r);
}

side point_side(const point3& p, const point3& q, const point3& t, turn sense) {
    // The `same_point` tests keep a point at an end `on` when rounding puts it slightly past that
    // end. Further out on the same line the answer is left or right by the sign of a tiny
    // determinant, so it means little there.
    if (collinear(p, q, t) && (same_point(t, p) || same_point(t, q) || between(p, q, t)))
        return side::on;
    return side_of_det(orientation_det(p, q, t), sense);
}

side point_side_fast(const point3& p, const point3& q, const point3& t, turn sense) {
    return collinear(p, q, t) ? side::on : side_of_det(orientation_det(p, q, t), sense);
}

line_equation line_coefficients(const segment& s) {
    const vector3 u = along(s);
    // Not normalised: the coefficients scale with the segment's length. From (0, 1) to (2, 5) they
    // are -4, 2 and -2, and `y_on_line` at x = 1 gives (2 + 4) / 2 = 3.
    return {-u.y, u.x, plane_cross(s.first, u)};
}

double y_on_line(const line_equation& line, double x) {
    return std::abs(line.b) < negligible ? 0 : (-line.k - line.a * x) / line.b;
}

double x_on_line(const line_equation& line, double y) {
    return std::abs(line.a) < negligible ? 0 : (-line.k - line.b * y) / line.a;
}

segment_class classify_segments(const segment& a, const segment& b) {
    if (same_segment(a, b)) return segment_class::same;
    const rectangle box = box_around(a.first, a.second);
    // A shared bit means both ends of b lie beyond the same side of a's box, so the segments
    // cannot meet.
    if (outcode_against(box, b.first) & outcode_against(box, b.second)) return segment_class::apart;
    return parallel(a, b) ? classify_parallel(a, b) : classify_oblique(a, b);
}

point3 segment_intersection(const segment& a, const segment& b) {
    if (!parallel(a, b)) return line_crossing(a, b);
    // The tightest tolerance goes first, so a close match wins over a loose one. The end returned
    // keeps its own z.
    for (const double tolerance : {0.0001, 0.001, 0.01})
        for (const point3& end : {a.first, a.second})
            if (same_point(end, b.first, tolerance) || same_point(end, b.second, tolerance))
                return end;
    return {};
}

bool segments_cross(const segment& a, const segment& b) {
    if (same_point(a.first, a.second, 1e-20) || same_point(b.first, b.second, 1e-20)) return true;
    if (std::abs(slope(a) - slope(b)) < 1e-5)
        return length(a) > length(b) ? lies_along(b, a) : lies_along(a, b);
    const point3 crossing = line_crossing(a, b);
    return strictly_within(a, crossing) && strictly_within(b, crossing);
}

double plane_z(const point3& p1, const point3& p2, const point3& p3, const point3& t) {
    const vector3 u = vector_between(p1, p2);
    const vector3 w = vector_between(p1, p3);
    const double det = plane_cross(u, w);
    // Compares area with squared lengths, so the test does not depend on the triangle's size. The
    // <= also catches three coinciding points, where both sides are 0 and the division below would
    // fail.
    if (std::abs(det) <= sliver_shape * (plane_dot(u, u) + plane_dot(w, w)))
        return sliver_z({p1, p2, p3}, t);
    const vector3 to = vector_between(p1, t);
    // The two quotients are the weights of p2 and p3. For (0, 0, 0), (10, 0, 5), (0, 10, 8) and t
    // = (2, 3) they are 0.2 and 0.3, giving 1 + 2.4 = 3.4.
    return p1.z + plane_cross(to, w) / det * u.z + plane_cross(u, to) / det * w.z;
}

plane_equation plane_coefficients(const point3& p1, const point3& p2, const point3& p3) {
    const vector3 normal = cross_product(vector_between(p1, p2), vector_between(p1, p3));
    // normal.z is twice the signed area in plan; for points on one line it is 0 and the quotients
    // are not finite.
    const double a = -normal.x / normal.z;
    const double b = -normal.y / normal.z;
    return {a, b, p1.z - a * p1.x - b * p1.y};
}

} // namespace qor
