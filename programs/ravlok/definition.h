#pragma once

// Settling which grid a run makes.

#include "platform/binary_file.h"
#include "programs/ravlok/grid.h"
#include "terrain/run.h"

namespace qor {

enum class gcf_mode {
    ignore_file,
    read_file, ///< the definition starts from gcf.dta, which the drawing program writes
};

/// The mode is the third argument, unless that is a switch or more than one argument that is no
/// switch follows it.
gcf_mode gcf_mode_of(const arguments& args);

/// The header of the grid over the current TIN. The form comes again for as long as the user
/// declines a large grid, and each time names its layer in `drawing`. With `gcf_mode::read_file`
/// the run ends unless gcf.dta opens and holds the seven numbers of a definition.
grid_header settle_definition(gcf_mode mode, binary_file& drawing);

/// The base that the run scales about and hangs its skirts down to: the options' own, or where
/// that is 0, the lowest elevation of the current TIN. The options keep their 0, so that another
/// surface gets its own lowest.
double vertical_base();

} // namespace qor
