/*
 * Presets, heads and closes a grid file and reads its rows back, ending the run on any failure. A
 * new file is filled with `no_elevation` first, so nodes can then be written in any order. The
 * file stores only z; x and y of a row are worked out from the header.
 */
#include "programs/ravlok/grid_file.h"

#include "platform/memory.h"
#include "terrain/run.h"

#include <span>
#include <vector>

namespace qor {
namespace {

void check_written(bool written) {
    if (!written) fatal_error("Error writing to binary grid file.  Disk may be full.");
}

void seek_in_grid(binary_file& file, std::int64_t position) {
    if (!file.seek(position)) fatal_error("Unable to seek in binary grid file");
}

// The member pointer picks x or y; the other coordinates of the records, z included, keep their
// values.
void set_row_coordinate(const grid_header& header, double_list<grid_corner>& nodes, int row,
                        double point3::*coordinate) {
    const grid_axes axes{header};
    int column = 0;
    for (grid_corner& node : nodes)
        node.*coordinate = grid_node_xy(row, column++, axes).*coordinate;
}

} // namespace

void preset_grid_file(binary_file& file, int rows, int columns) {
    const out_of_memory_message no_room{"Out of RAM"};
    // For 3 rows of 4 columns, 8 values are written three times: 192 bytes after the header, twice
    // what the nodes need.
    const std::vector<double> empty_row(values_per_node_slot * columns, no_elevation);
    for (int row = 0; row < rows; ++row)
        check_written(file.write(std::as_bytes(std::span{empty_row})));
    check_written(file.flush());
    seek_in_grid(file, first_node_offset);
}

void write_grid_header(binary_file& file, const grid_header& header) {
    check_written(write_value_at(file, 0, header));
}

void close_grid_file(binary_file& file) {
    check_written(file.close());
}

double read_row_value(binary_file& file) {
    double value = 0;
    if (!read_value(file, value)) fatal_error("Error reading binary gridfile: gridrow");
    return value;
}

void gridrow(double_list<grid_corner>& nodes, binary_file& file) {
    for (grid_corner& node : nodes)
        node.z = read_row_value(file);
}

void load_grid_row(binary_file& file, double_list<grid_corner>& nodes, int row,
                   const grid_header& header) {
    // With 10 columns, row 2 starts at 188 + 20 * 8 = 348. More records than columns would read on
    // into the next row.
    seek_in_grid(file, node_offset(row, 0, header));
    set_row_x(header, nodes, row);
    set_row_y(header, nodes, row);
    gridrow(nodes, file);
}

void set_row_x(const grid_header& header, double_list<grid_corner>& nodes, int row) {
    set_row_coordinate(header, nodes, row, &point3::x);
}

void set_row_y(const grid_header& header, double_list<grid_corner>& nodes, int row) {
    set_row_coordinate(header, nodes, row, &point3::y);
}

} // namespace qor
