#pragma once

// A contour file (ctr.bin) as it lies on disk, written and read from the layout and not through the
// library.

#include "terrain/geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

/// Where the parts of the file lie. Behind the header, up to the end of the file, each contour is
/// its count of vertices (32 bits) and then that many vertices.
namespace contour_layout {

inline constexpr std::string_view title{"QOR DTM CONTOUR DATA 1.0\r\n\x1a\0", 28};
inline constexpr int extents = 28; ///< the least x and y, then the greatest
inline constexpr int header_size = extents + 32 + 64;
inline constexpr int vertex_size = 24;

} // namespace contour_layout

using disk_contour = std::vector<point3>;

/// The header with these extents, and then the contours.
std::string contour_file_bytes(const std::vector<disk_contour>& contours, const rectangle& extents);

/// The contours of a file. The test fails when it is shorter than its header, has another title,
/// or ends inside a contour.
std::vector<disk_contour> read_contour_file(std::string_view bytes);

} // namespace qor::test
