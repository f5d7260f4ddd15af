/*
 * Reads single nodes of a surface's grid file and puts them together into cells. The header is
 * checked once, when the grid is opened, and every later offset is worked out from it. Each node
 * read seeks for itself, so cells may be asked for in any order, and a step loads all four corners
 * anew.
 */
#include "programs/project/grid_reader.h"

#include "programs/ravlok/grid_file.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

#include <cmath>

namespace qor {

grid_header read_grid_header(binary_file& file) {
    grid_header header;
    if (!read_value_at(file, 0, header)) fatal_error("Error reading to binary grid file");
    if (header.rows < 1 || header.columns < 1 || !places_nodes(header))
        fatal_error("Damaged binary grid file: a count, cell size or position is out of range.");
    return header;
}

stored_grid::stored_grid(std::string_view surface)
    : file{open_data_file(data_file::grd_bin, surface, file_mode::read)} {
    header = read_grid_header(file);
}

double get_node_elev(int row, int column, stored_grid& grid) {
    if (!grid.file.seek(node_offset(row, column, grid.header)))
        fatal_error("Error seeking in binary grid file: get_node_elev");
    double z = 0;
    if (!read_value(grid.file, z)) fatal_error("Error reading elevation: get_node_elev");
    // A NaN fails this comparison as well, so it too comes back as `no_elevation`.
    return std::abs(z) < largest_grid_value ? z : no_elevation;
}

grid_cell load_cell(int row, int column, stored_grid& grid) {
    const auto node = [&grid](int r, int c) {
        return grid_corner{
            {static_cast<double>(c), static_cast<double>(r), get_node_elev(r, c, grid)}};
    };
    // The column runs fastest: cell (2, 5) gets nodes (2, 5), (2, 6), (3, 5) and (3, 6).
    return {row,
            column,
            {node(row, column), node(row, column + 1), node(row + 1, column),
             node(row + 1, column + 1)}};
}

bool step_cell(grid_cell& cell, cell_exit side, stored_grid& grid) {
    int row = cell.row;
    int column = cell.column;
    switch (side) {
    case cell_exit::next_row: ++row; break;
    case cell_exit::previous_row: --row; break;
    case cell_exit::next_column: ++column; break;
    case cell_exit::previous_column: --column; break;
    }
    // Tested before loading, because load_cell also reads row + 1 and column + 1, and because
    // `cell` must stay as it was on false.
    if (!has_cell(grid.header, row, column)) return false;
    cell = load_cell(row, column, grid);
    return true;
}

} // namespace qor
