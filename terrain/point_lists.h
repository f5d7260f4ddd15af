#pragma once

// Lists of points in the order of their direction from a centre.

#include "terrain/list.h"
#include "terrain/triangle.h"

namespace qor {

/// A double list of `count` new points at the origin, which the caller frees with `delete_record`.
double_list<tin_point> cr_double(int count);

/// Inserts `point` before the first entry whose direction is not smaller and returns its node.
/// When that entry lies within 0.001 of the point, it is returned and nothing is inserted.
double_node<tin_point>& insbyang(double_list<tin_point>& list, const point3& centre,
                                 tin_point& point);

/// Inserts `point` into the link's list, behind every entry whose direction from the link's own
/// point is not greater, and returns its node.
single_node<tin_point>& ins_by_ang(link_node<single_list<tin_point>, tin_point>& link,
                                   tin_point& point);

} // namespace qor
