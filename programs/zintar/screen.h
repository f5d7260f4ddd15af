#pragma once

// What zintar shows while it works.

#include "programs/zintar/layers.h"

namespace qor {

/// The row of the layer list, or without one of the contour count.
inline constexpr int first_report_row = 4;

void show_heading();

/// Lists as many of the layers as there is room for, and returns the row for the contour count.
/// An empty list ends the run.
int show_layer_list(const layer_list& layers);

void show_count_label(int row);
void show_contour_count(int row, long count);

} // namespace qor
