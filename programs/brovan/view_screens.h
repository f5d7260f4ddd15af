#pragma once

// The viewer's screens, below the summary of the surface.

#include "programs/brovan/view_options.h"

namespace qor {

/// The form and, when faces are sorted by range, the pages of the ranges. Each is repeated until
/// its values are valid; then both blocks are stored. Esc ends the run and stores nothing.
void edit_view_defaults();

/// Says what is about to be drawn.
void show_view_summary(view_scope scope);

} // namespace qor
