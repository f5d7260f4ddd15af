#pragma once

// Reading a grid file cell by cell. A read that fails ends the run.
//
// Cells are given in the grid's own coordinates: x is the column and y the row. Whatever the
// rotation, the cell sizes and the place of the site, a cell is then a square with whole corners.

#include "platform/binary_file.h"
#include "programs/ravlok/grid_cells.h"

#include <string_view>

namespace qor {

/// Ends the run when the header is short or makes no sense.
grid_header read_grid_header(binary_file& file);

struct stored_grid {
    /// Opens the grd.bin of a surface.
    explicit stored_grid(std::string_view surface);

    binary_file file;
    grid_header header;
};

/// `no_elevation` also for a stored value that cannot be an elevation.
double get_node_elev(int row, int column, stored_grid& grid);

struct grid_cell {
    int row = 0;
    int column = 0;
    cell_corners corners;
};

/// The cell must be one of the grid.
grid_cell load_cell(int row, int column, stored_grid& grid);

enum class cell_exit { next_row, previous_row, next_column, previous_column };

/// Moves to the cell beyond a side. False, with `cell` as it was, when the grid ends there.
[[nodiscard]] bool step_cell(grid_cell& cell, cell_exit side, stored_grid& grid);

} // namespace qor
