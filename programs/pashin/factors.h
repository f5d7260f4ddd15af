#pragma once

// The weeding and supplementing factors in `defaults.tin`, and the choice between random points
// and breaklines in `defaults.general`.

namespace qor {

/// Runs the form until its factors can be used, and saves them. Only in an interactive project.
void edit_contour_defaults();

/// Ends the run when the factors cannot be used.
void check_contour_factors();

void show_contour_factors();

} // namespace qor
