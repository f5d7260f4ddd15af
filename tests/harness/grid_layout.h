#pragma once

// Where the fields of a grid file (grd.bin) lie, written from its layout, for tests that read the
// file or write it by hand.

namespace qor::test::grid_file_layout {

inline constexpr int start = 0; ///< node (0, 0): x, y and z, then a number, a count and flags
inline constexpr int end = start + 28;    ///< likewise
inline constexpr int rotation = end + 28; ///< radians, counter-clockwise from the x axis
inline constexpr int cell_size_n = rotation + 8;
inline constexpr int cell_size_m = cell_size_n + 8;
inline constexpr int tin_min_z = cell_size_m + 8;
inline constexpr int tin_max_z = tin_min_z + 8;
inline constexpr int z_low = tin_max_z + 8 + 16;
inline constexpr int z_high = z_low + 8 + 20;
inline constexpr int surface_name = z_high + 8 + 4;
inline constexpr int rows = surface_name + 6; ///< 16 bits, as the columns
inline constexpr int columns = rows + 2;

/// Where the elevations of the nodes begin, row by row, behind 26 spare bytes.
inline constexpr int nodes = columns + 2 + 26;
static_assert(rows == 158 && nodes == 188);

} // namespace qor::test::grid_file_layout
