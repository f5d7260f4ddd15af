#pragma once

// The strip sort. It orders the points of a build so that the triangulation advances across the
// site in one narrow front, behind which triangles can be paged out.
//
// Batches of 2000 points are sorted in memory and written as the runs tp0.bin, tp1.bin and so on,
// which are merged, strip by strip, through tmp1.bin and tmp2.bin. Each of these holds a group of
// points for every strip, and all of them are scratch files in the project directory. The result
// is the point page file.

#include "platform/binary_file.h"
#include "terrain/geometry.h"
#include "terrain/random_points.h"

#include <span>
#include <string>

namespace qor {

enum class strip_axis {
    x, ///< the strips follow each other along x, and each is ordered by y
    y, ///< the strips follow each other along y, and each is ordered by x
};

/// Strips of equal width over the TIN's extents.
struct strip_plan {
    int count = 1; ///< from 1 to 32767
    strip_axis axis = strip_axis::x;
};

/// The strips in which this many points within the TIN's extents are triangulated fastest.
strip_plan plan_strips(long point_total);

/// The point page file of the current surface.
std::string point_page_path();

/// Sorts the points of the file and `others` into the point page file, and returns how many they
/// were. Points that tie keep their order. The scan has set the extents and found `point_total`.
long sort_random_points(random_point_file& file, strip_plan strips, long point_total,
                        std::span<const point3> others = {});

// The stages behind the runs. Whatever fails in them ends the run.

/// Merges the first `runs` run files into the point page file.
void merge_sorted_runs(strip_plan strips, int runs);
/// Of points that tie, those of `first` come first.
void merge_two_runs(strip_plan strips, binary_file& first, binary_file& second,
                    binary_file& output);
/// Cuts the strips into pages of 50, and widens the plot's window around their points.
void create_point_page_file(strip_plan strips, binary_file& merged);

} // namespace qor
