#pragma once

#include "terrain/geometry.h"

#include <vector>

namespace qor {

/// Finds the data vertex of the current TIN that is nearest to a place, inside the data or not.
/// A walk cannot tell: it ends in a triangle, whose corners need not be the nearest.
class vertex_finder {
public:
    /// Notes where the vertices are. There must be one at least.
    vertex_finder();

    /// The vertex's number; of several that are equally near, the lowest.
    int nearest(const point3& place) const;

private:
    struct vertex {
        double along = 0; ///< the longer side of the extents, by which they are sorted
        double across = 0;
        int number = 0;
    };
    vertex entry_for(const point3& place, int number = 0) const;

    bool along_x_;
    std::vector<vertex> vertices_;
};

} // namespace qor
