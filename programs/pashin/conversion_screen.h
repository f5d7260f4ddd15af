#pragma once

// What pashin shows of the conversion: how far it has come, and what it did.

#include "programs/pashin/conversion.h"

namespace qor {

/// Shows the contour number and the vertices processed, below the factors.
conversion_progress progress_on_screen();

void show_statistics(const vertex_counts& counts);

void show_continue_prompt();

} // namespace qor
