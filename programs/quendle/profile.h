#pragma once

// The profile of the current surface along a line. It has a point wherever the line starts, meets
// an edge or a vertex, or ends, as long as that place belongs to the surface or to its border. So a
// line and its reverse have the same profile, reversed.

#include "terrain/segment_walk.h"

#include <optional>
#include <vector>

namespace qor {

struct profile_point {
    double station = 0; ///< the distance in plan from the start of the line
    double elevation = 0;
};

/// By growing station.
using profile = std::vector<profile_point>;

/// It pins triangles, so let it go before another surface is selected.
class profile_tracer {
public:
    /// None when the line misses the extents of the surface.
    std::optional<profile> trace(const segment& line);

private:
    bool start_walk(const segment& line);

    segment_walk walk_;
    triangle_pin last_start_;
};

} // namespace qor
