#pragma once

// Plane and space geometry. x grows to the right and y upward; "left" is as seen along a line.
//
// Everything is evaluated relative to one of its own points, and "on the line" allows for the
// rounding of the coordinates themselves, so that a site gives the same answers at map coordinates
// as near the origin.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qor {

inline constexpr double pi = std::numbers::pi;

/// The elevation of a point that has none.
inline constexpr double no_elevation = 1e20;

inline bool is_null_elevation(double z) {
    return std::abs(z - no_elevation) < 10;
}

/// Points of a TIN that are closer than this in both x and y are one point.
inline constexpr double coincidence = 0.0001;

struct point3 {
    double x = 0;
    double y = 0;
    double z = 0;
};
using vector3 = point3;

template <class Io> constexpr void transfer(Io& io, point3& p) {
    io(p.x, p.y, p.z);
}

inline bool is_finite(const point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

struct segment {
    point3 first;
    point3 second;
};

struct rectangle {
    double min_x = 0;
    double min_y = 0;
    double max_x = 0;
    double max_y = 0;
};

template <class Io> constexpr void transfer(Io& io, rectangle& r) {
    io(r.min_x, r.min_y, r.max_x, r.max_y);
}

// Points and vectors

/// Whether they are closer than `tolerance` in x and in y. Points that a file with four decimals
/// puts 0.0001 apart are two points, whichever way their coordinates were rounded.
inline bool same_point(const point3& p, const point3& q, double tolerance = coincidence) {
    const double limit = tolerance * (1 - 2e-5);
    return std::abs(p.x - q.x) < limit && std::abs(p.y - q.y) < limit;
}

/// Whether both have the same ends, in either order.
bool same_segment(const segment& a, const segment& b, double tolerance = coincidence);

double plane_distance(const point3& p, const point3& q);
vector3 vector_between(const point3& p, const point3& q);
vector3 cross_product(const vector3& u, const vector3& w);

/// The direction from `p` to `q`, from 0 up to 2 pi; pi / 2 when they coincide.
double direction_angle(const point3& p, const point3& q);

enum class turn { clockwise = -1, counter_clockwise = 1 };

/// The angle through which the direction to `p` turns around `centre` until it points to `q`.
/// Directions within 0.0001 of each other give 0, never a full turn.
double swept_angle(const point3& centre, const point3& p, const point3& q, turn sense);

// Rectangles

rectangle box_around(const point3& p, const point3& q);
/// `box` with `margin` added on every side.
rectangle widened(const rectangle& box, double margin);
/// Grows `box` until it holds `p`.
void widen(rectangle& box, const point3& p);

/// The border belongs to the box.
inline bool contains(const rectangle& box, const point3& p) {
    return box.min_x <= p.x && p.x <= box.max_x && box.min_y <= p.y && p.y <= box.max_y;
}

/// Whether `t` lies in the rectangle that `p` and `q` span, border included.
bool in_box(const point3& p, const point3& q, const point3& t);

/// The box that `set_box` sets and `box_outcode` tests against.
inline rectangle clip_box;

enum outcode : unsigned { left_of_box = 1, below_box = 2, right_of_box = 4, above_box = 8 };

void set_box(const point3& p, const point3& q);
/// The sides of `clip_box` beyond which `p` lies, as `outcode` bits.
unsigned box_outcode(const point3& p);

/// How far from its true place a point near `box` may lie because its coordinates are rounded.
inline double rounding_distance(const rectangle& box) {
    const double reach = std::max({-box.min_x, -box.min_y, box.max_x, box.max_y});
    return 2 * std::numeric_limits<double>::epsilon() * reach;
}

// Sides of a line

/// Twice the area of the triangle, positive when it runs counter-clockwise. Exchanging `p` and `q`
/// changes the sign and not one other bit, so two triangles never disagree about their edge.
inline double orientation_det(const point3& p, const point3& q, const point3& r) {
    return (p.x - r.x) * (q.y - r.y) - (p.y - r.y) * (q.x - r.x);
}

/// The `orientation_det` below which three points are on one line: 1e-10, and what the last bit
/// of their coordinates can add to it.
double collinear_tolerance(const point3& p, const point3& q, const point3& r);

bool collinear(const point3& p, const point3& q, const point3& r);

/// Whether the three points run counter-clockwise and are not `collinear`.
bool turns_left(const point3& p, const point3& q, const point3& r);

enum class side { left = 1, right = 2, on = 4 };

/// The side of the line from `p` to `q` on which `t` lies; `on` only between `p` and `q`.
/// The sense `clockwise` exchanges left and right, so that `left` is always the inside of a ring
/// that runs in that sense.
side point_side(const point3& p, const point3& q, const point3& t,
                turn sense = turn::counter_clockwise);

/// As `point_side`, but `on` anywhere on the endless line.
side point_side_fast(const point3& p, const point3& q, const point3& t,
                     turn sense = turn::counter_clockwise);

// Lines and segments

/// a x + b y + k = 0
struct line_equation {
    double a = 0;
    double b = 0;
    double k = 0;
};

line_equation line_coefficients(const segment& s);
/// Each is 0 when the line is parallel to the axis asked for.
double y_on_line(const line_equation& line, double x);
double x_on_line(const line_equation& line, double y);

enum class segment_class {
    apart,
    crossing,       ///< inside both
    same,           ///< the same two ends
    touching,       ///< an end of one lies on the other
    overlapping,    ///< parallel, and the second segment begins on the first
    parallel_other, ///< parallel in any other way, whether or not they meet
};

segment_class classify_segments(const segment& a, const segment& b);

/// Where the two lines cross, with z 0. For parallel segments the end of `a` that is within 0.01
/// of an end of `b`, and without one (0, 0).
point3 segment_intersection(const segment& a, const segment& b);

/// A test by slopes: whether the segments cross strictly inside both, or the shorter of two
/// parallel ones lies along the longer. A segment of no length crosses everything.
bool segments_cross(const segment& a, const segment& b);

// Planes

/// The elevation at `t` of the plane through three points. When they lie on one line in plan, it
/// is taken along that line.
double plane_z(const point3& p1, const point3& p2, const point3& p3, const point3& t);

/// z = a x + b y + k
struct plane_equation {
    double a = 0;
    double b = 0;
    double k = 0;
};

/// The three points must not be `collinear`.
plane_equation plane_coefficients(const point3& p1, const point3& p2, const point3& p3);

} // namespace qor
