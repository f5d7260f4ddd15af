#pragma once

// The form in which a grid is defined. It works on the program's copy of the defaults.

#include "programs/ravlok/grid.h"

namespace qor {

enum class grid_layout {
    grid_3d,
    sections,   ///< in M and N
    total_site, ///< only the cell sizes, and those of the volume grid
};

/// Fills whatever of the definition is 0 from the extents of the current TIN. In an interactive
/// project it then shows the form until its values will do, and saves them; Esc ends the run.
/// The definition goes into `header`.
void grid_form(grid_header& header, grid_layout layout);

} // namespace qor
