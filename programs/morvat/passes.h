#pragma once

// The passes over a list of points, each on the current surface. A point that has no answer there
// is announced and left out.

#include "platform/binary_file.h"
#include "programs/morvat/point_reader.h"

#include <string_view>

namespace qor {

/// Writes x, y and the elevation of each point into the surface's ran.txt. Without `name_records`
/// the warning for a point inside the extents does not give its number.
void write_elevations(point_reader& points, bool name_records);

/// Writes into the surface's ran.txt, for each result of `first_surface`: x, y, the elevation there
/// and here, and the rise. When both are one surface, its results stay as they are.
void write_comparison(std::string_view first_surface);

void draw_trails(point_reader& points, binary_file& drawing);

} // namespace qor
