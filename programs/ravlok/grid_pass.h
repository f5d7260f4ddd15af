#pragma once

// The pass that gives every node of a grid its elevation from the current TIN.

#include "programs/ravlok/grid.h"

#include <cstdint>
#include <functional>

namespace qor {

/// Elevations are stretched by `scale` about the elevation `base`.
struct vertical_scaling {
    double base = 0;
    double scale = 1;
};

/// Told of each node once it is sought, before it is handed on: how many nodes are done, this one
/// included, and whether it has an elevation.
using pass_progress = std::function<void(std::int64_t nodes_done, bool has_elevation)>;

using node_callback = std::function<void(int row, int column, double elevation)>;

/// Hands each node to `take`, with `no_elevation` where the surface has none. A node on the
/// surface's border has its elevation. Every other row runs backwards, to keep the walks short.
void elevate_grid_nodes(const grid_header& header, vertical_scaling scaling,
                        const pass_progress& progress, const node_callback& take);

} // namespace qor
