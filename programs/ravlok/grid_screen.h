#pragma once

// The status screen of a grid, below the summary of the surface: how far the pass over the nodes
// has come.

#include "programs/ravlok/grid.h"
#include "programs/ravlok/grid_pass.h"

namespace qor {

enum class grid_status_mode {
    with_warning, ///< the percentage on row 19, and nodes without elevation on the status line
    percent_only, ///< the percentage on row 15
};

void show_grid_status_heading();

/// The labels of the pass, and the number of nodes that it visits.
void show_node_total(const grid_header& header);

/// The pass of `grid_pass.h`, showing its progress as `mode` says. A plotting run shows no
/// percentage.
void elevate_grid_nodes(const grid_header& header, vertical_scaling scaling, grid_status_mode mode,
                        const node_callback& take);

/// Writes the end of the pass over its last percentage.
void show_pass_complete();

} // namespace qor
