#pragma once

// Feeding the points of a build to the triangulation, a page of 50 at a time.

#include "platform/binary_file.h"
#include "terrain/list.h"
#include "terrain/random_points.h"
#include "terrain/triangle.h"

namespace qor {

/// The header's `pnt_bin_switch` says which of the two is read.
struct point_input {
    random_point_file random_points;
    binary_file page_file;
};

/// Puts the next points into the point cache, numbered from `dtm.next_point_number` on. Paging may
/// move them to the .pnt while they wait, so take each with `get_point`.
///
/// From the page file that is its next page, and false when there is no more. From the text it is
/// as many as fill list `page` of the cache, or as are left, and always true.
bool read_page(point_input& input, int page);

/// Whether a point of the list lies within 0.00001 of `point` in x and in y.
bool point_in_list(const single_list<tin_point>& list, const point3& point);

/// Ends the run when a TIN has no numbers for this many data points.
void check_point_total(long point_total);

} // namespace qor
