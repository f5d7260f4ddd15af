#pragma once

// Picking out a part of the TIN: a window on the plot, or one face.

#include "terrain/triangle.h"

namespace qor {

/// Makes `window` the plot's `view_window` and plots the triangles in memory anew.
void set_view_window(const rectangle& window);
/// The same for the square of this width around (x, y).
void center_view_window(double x, double y, double width);

/// The first triangle, counter-clockwise around the vertex `a`, that has a vertex at `b` and a data
/// point among its three; null when there is none. May page.
tin_triangle* find_face_at_point(const point3& a, const point3& b);

} // namespace qor
