#pragma once

// A surface's random points, pnt.txt, and the first pass of a build over its input.
//
// A line holds "x y z", or a name and then "x y z" and whatever else. Blanks separate the fields,
// or commas in a line that blanks cut into fewer than three. A number has only digits, a point and
// a minus sign. Lines that begin with # or ; are comments.

#include "platform/binary_file.h"
#include "platform/text_file.h"
#include "terrain/geometry.h"

#include <optional>
#include <span>
#include <string>

namespace qor {

/// One whose text is not open has no points.
struct random_point_file {
    text_reader text;
    long line_number = 0;
    long lines_checked = 0; ///< by an earlier pass, which has warned about them
    std::string line;
};

/// The next point; none at the end. A line that holds no point is passed over with a warning.
std::optional<point3> read_random_point(random_point_file& file);

/// Whether /Z1 keeps the point out of the TIN.
bool is_left_out(const point3& point);

/// `read_random_point`, but for those that are left out.
std::optional<point3> read_wanted_point(random_point_file& file);

struct scanned_points {
    long total = 0;                    ///< of the file and the others
    long random_without_elevation = 0; ///< of the file, at 1e20
};

/// Takes the points of the file and `others` into the TIN's extents and its sum of elevations,
/// and rewinds the file; a point without elevation widens only the extents in x and y. Ends the
/// run when there is no point.
scanned_points scan_random_points(random_point_file& file, std::span<const point3> others = {});

/// Takes what the header of a fault file says into the TIN's extents and its sum of elevations.
/// That includes the faults which were deleted since.
void scan_fault_header(binary_file& file);

} // namespace qor
