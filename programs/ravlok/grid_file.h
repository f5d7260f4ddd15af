#pragma once

// The grid file, grd.bin: a `grid_header` and then the elevation of every node, row by row, with
// `no_elevation` for a node that has none. The file has room for two values a node; the second
// half is never used. A read or write that fails ends the run.

#include "platform/binary_file.h"
#include "programs/ravlok/grid_cells.h"
#include "terrain/list.h"

#include <cstdint>
#include <limits>

namespace qor {

inline constexpr file_offset first_node_offset = layout_size<grid_header>;
inline constexpr file_offset node_value_size = layout_size<double>;
inline constexpr int values_per_node_slot = 2;

/// As many as a `file_offset` can reach.
inline constexpr int most_grid_nodes =
    (std::numeric_limits<file_offset>::max() - first_node_offset) /
    (values_per_node_slot * node_value_size);

/// `values` is the number of values that the file holds for each node.
inline std::int64_t node_offset(int row, int column, const grid_header& header, int values = 1) {
    return first_node_offset +
           (std::int64_t{row} * header.columns + column) * values * node_value_size;
}

/// From the first node on, where the file must stand and is left, gives it its full length with no
/// elevation anywhere.
void preset_grid_file(binary_file& file, int rows, int columns);

void write_grid_header(binary_file& file, const grid_header& header);

/// Closes a grid file that was written.
void close_grid_file(binary_file& file);

/// Reads the next value of a row.
double read_row_value(binary_file& file);

/// Reads one value into the z of each record, from the file's position on.
void gridrow(double_list<grid_corner>& nodes, binary_file& file);

/// Makes the records the first nodes of `row`.
void load_grid_row(binary_file& file, double_list<grid_corner>& nodes, int row,
                   const grid_header& header);

/// Each gives the records one coordinate of the first nodes of `row`.
void set_row_x(const grid_header& header, double_list<grid_corner>& nodes, int row);
void set_row_y(const grid_header& header, double_list<grid_corner>& nodes, int row);

} // namespace qor
