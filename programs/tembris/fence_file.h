#pragma once

// The polygon file: the x and y of each corner of the fence, separated by white space.

#include "programs/tembris/ring.h"

#include <string>

namespace qor {

/// The closed ring of the file, without duplicate points. The corners end where no further pair of
/// numbers can be read; what is left over is named on the console. The run ends when that happens
/// within a corner and more pairs follow, at a coordinate too large for a site, and when the ring
/// is no fence: too few corners, or edges that cross.
ring read_fence(const std::string& path);

} // namespace qor
