#pragma once

// The pass over the drawing's points file.

#include <cstdint>
#include <string>

namespace qor {

struct export_request {
    std::string drawing;
    std::string surface;
    int type = 0;
    bool append = false;
};

struct export_counts {
    std::int64_t written = 0;
    std::int64_t misplaced_elevations = 0; ///< points that were left out for no other reason
};

/// Writes the points asked for into the surface's pnt.txt; in an interactive project the user may
/// name them. An empty points file changes nothing. Nor does a run that fails, as it does on a line
/// that is too long or is no text, and on a wanted point whose coordinates cannot be read.
export_counts export_points(const export_request& request);

} // namespace qor
