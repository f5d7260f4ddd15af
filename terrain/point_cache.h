#pragma once

// The points of the paged store. A point is in memory at most once, for as long as a triangle or a
// pin holds it.

#include "terrain/triangle.h"

namespace qor {

/// The point with this number, read into the cache when it is not there.
tin_point& get_point(int number);
/// A copy of a point's record, which does not join the cache.
tin_point read_pt_page(int number);
void write_pt_page(const tin_point& point);
/// How many whole records the .pnt has, of those that a point number can name.
int stored_point_count();

/// Puts a point with a new number into the cache, adding a page when it needs one. Until a
/// triangle or a pin holds it, paging may move it to the .pnt, where `get_point` finds it again.
tin_point& cache_point(const tin_point& point);

/// Frees the points that nothing holds, writing them first in update use.
void release_points();

/// The step of a build that counts the pages of points.
void count_page();

} // namespace qor
