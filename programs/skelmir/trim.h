#pragma once

// Trimming: the long, thin triangles along the outside, where there is no data, leave the surface.

#include "programs/skelmir/trim_file.h"

namespace qor {

struct trim_change {
    trim_list undone;  ///< what the trim before had taken
    trim_list trimmed; ///< what this one took, in that order
};

/// Undoes the previous trim, and then trims every triangle whose circle is wider than the diameter
/// and that can be reached from the border through such triangles. The current TIN must be open
/// for update, with no triangle in memory.
///
/// Ends the run rather than take more triangles than half the number of points.
trim_change trim_tin(double trim_diameter);

} // namespace qor
