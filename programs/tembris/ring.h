#pragma once

// Closed polygons in the plane: the ring of a fence, and the convex pieces that it is split into.

#include "terrain/geometry.h"

#include <vector>

namespace qor {

/// The corners in order. A closed ring repeats the first one at its end; every routine here but
/// `close_ring` takes closed rings.
using ring = std::vector<point3>;

/// Coordinates up to this size leave room for the products in which they are compared.
inline constexpr double largest_coordinate = 1e15;

/// The sign of `orientation_det` as if nothing were rounded. Splitting a ring cannot bear a
/// tolerance: the answers for corners that are nearly in line must agree with each other.
int exact_turn(const point3& p, const point3& q, const point3& r);

/// Whether the two have a point in common, an end too. No tolerance applies.
bool segments_meet(const segment& a, const segment& b);

std::vector<segment> edges_of(const ring& corners);

void close_ring(ring& points);
/// Of successive points that coincide only the first stays. The ring stays closed.
void drop_duplicate_points(ring& corners);

/// The place of the first corner that has the smallest y.
std::size_t lowest_vertex(const ring& corners);

turn ring_orientation(const ring& corners);
/// The turn at the second point; a straight corner counts as counter-clockwise.
turn first_corner_orientation(const ring& corners);

/// Whether no corner turns against `orientation`.
bool ring_is_convex(const ring& corners, turn orientation);

/// Whether two edges cross inside both.
bool ring_self_crosses(const ring& corners);
/// Whether its edges meet only where one follows another. A ring may touch itself without crossing:
/// at a pinch, or along the cut that leads to a hole.
bool ring_is_simple(const ring& corners);

double ring_area(const ring& corners);

/// Whether no point lies outside the rectangle that has this diagonal and a side at `angle`.
bool points_in_rectangle(const std::vector<point3>& points, const segment& diagonal, double angle);

} // namespace qor
