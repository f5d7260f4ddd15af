#pragma once

// The drawing of a grid: a 3D face for every cell whose four corners have elevations.

#include "platform/binary_file.h"
#include "programs/ravlok/grid.h"

#include <optional>

namespace qor {

/// Draws the nodes of `grid_file`. With a `skirt_bottom`, upright faces reach down to that
/// elevation along the border of the mesh.
void write_grid_view(binary_file& drawing, binary_file& grid_file, const grid_header& header,
                     std::optional<double> skirt_bottom);

} // namespace qor
