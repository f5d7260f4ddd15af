/*
 * Reads elevations of two surfaces that lie interleaved, node by node, in one file. A row takes
 * one seek and is then read straight on, while a cell takes a seek for each corner, as its corners
 * lie in two rows.
 */
#include "programs/project/volume_grid.h"

#include "programs/ravlok/grid_file.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

namespace qor {
namespace {

// Given to node_offset, so that it allows for two values at every node.
constexpr int surface_count = 2;

} // namespace

void read_row_pair(double_list<grid_corner>& first, double_list<grid_corner>& second,
                   binary_file& file) {
    // The shorter list decides how many nodes are read.
    for (auto *a = first.head, *b = second.head; a && b; a = a->next, b = b->next) {
        a->data->z = read_row_value(file);
        b->data->z = read_row_value(file);
    }
}

void get_row(const grid_header& header, double_list<grid_corner>& first,
             double_list<grid_corner>& second, binary_file& file, int row) {
    for (double_list<grid_corner>* nodes : {&first, &second}) {
        set_row_x(header, *nodes, row);
        set_row_y(header, *nodes, row);
    }
    if (!file.seek(node_offset(row, 0, header, surface_count))) fatal_error("File I/O; get_row");
    read_row_pair(first, second, file);
}

void getvcell(const grid_header& header, binary_file& file, int row, int column,
              cell_corners& first, cell_corners& second) {
    // The corners come in the order of load_cell. Only z is filled in; x and y stay as the caller
    // left them.
    for (int i = 0; i < std::ssize(first); ++i) {
        if (!file.seek(node_offset(row + i / 2, column + i % 2, header, surface_count)))
            fatal_error("File I/O; getvcell");
        if (!read_value(file, first[i].z) || !read_value(file, second[i].z))
            fatal_error("Error retrieving volume node from file: " +
                        get_fname(run.surface_name, data_file::gcf_bin));
    }
}

} // namespace qor
