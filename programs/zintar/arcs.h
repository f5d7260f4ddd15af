#pragma once

#include "terrain/geometry.h"

#include <vector>

namespace qor {

/// The three points that quarter the arc from `a` to `b`. The bulge is the tangent of a quarter of
/// its angle, positive when it runs counter-clockwise. There are none for an arc that is very short
/// or very flat, nor for a half circle or more: those stay straight.
std::vector<point3> densify_bulge(const point3& a, const point3& b, double bulge);

} // namespace qor
