#pragma once

// The way of a drop of water down the current TIN: from its point to the steepest corner of its
// triangle, and from there along the steepest edge of each vertex until none leads down.

#include "platform/binary_file.h"
#include "terrain/triangle.h"

namespace qor {

/// A vertex that a drop has reached, and the triangle through which it came.
struct trail_position {
    triangle_pin triangle;
    point_pin vertex;
};

/// The fall from `a` to `b` for each unit of distance in plan; 0 when they coincide.
double slope(const point3& a, const point3& b);

/// Draws the trail from `point`. False, with nothing drawn, where the TIN has no ground: beyond
/// the data, in a hole that a delete made, or in a triangle with a vertex without elevation.
[[nodiscard]] bool water_drop_trail(binary_file& drawing, const point3& point);

/// Draws the steepest edge that leads down from the position, and moves on along it. Of equals the
/// first one clockwise wins. Only the other triangles of the vertex offer edges, so a trail does
/// not go on along a border edge of the one it came through. False when the trail ends.
[[nodiscard]] bool trail_step(binary_file& drawing, trail_position& position);

} // namespace qor
