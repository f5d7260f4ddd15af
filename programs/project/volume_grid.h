#pragma once

// Readers of the volume grid, gcf.bin: a `grid_header` and then two elevations for every node, row
// by row, one of each of two surfaces. A read that fails ends the run.

#include "platform/binary_file.h"
#include "programs/ravlok/grid_cells.h"
#include "terrain/list.h"

namespace qor {

/// Reads the z of a record of each list for every node, from the file's position on.
void read_row_pair(double_list<grid_corner>& first, double_list<grid_corner>& second,
                   binary_file& file);

/// Makes the records of each list the first nodes of `row`, on the first and the second surface.
void get_row(const grid_header& header, double_list<grid_corner>& first,
             double_list<grid_corner>& second, binary_file& file, int row);

/// Reads the z of a cell's corners on both surfaces.
void getvcell(const grid_header& header, binary_file& file, int row, int column,
              cell_corners& first, cell_corners& second);

} // namespace qor
