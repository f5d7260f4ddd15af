#pragma once

// The pass that gives every node of a grid its elevation from the current TIN.

#include "programs/ravlok/grid.h"

#include <functional>

namespace qor {

/// Elevations are stretched by `scale` about the elevation `base`.
struct vertical_scaling {
    double base = 0;
    double scale = 1;
};

enum class grid_status_mode {
    with_warning, ///< the percentage on row 19, and nodes without elevation on the status line
    percent_only, ///< the percentage on row 15
};

using node_callback = std::function<void(int row, int column, double elevation)>;

/// Hands each node to `take`, with `no_elevation` where the surface has none. A node on the
/// surface's border has its elevation. Every other row runs backwards, to keep the walks short.
void elevate_grid_nodes(const grid_header& header, vertical_scaling scaling, grid_status_mode mode,
                        const node_callback& take);

} // namespace qor
