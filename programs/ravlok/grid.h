#pragma once

// The geometry of a regular grid. Its axis M runs along the rotation angle and its axis N a quarter
// turn counter-clockwise from that. Columns count along M and rows along N, both from the start
// point; a negative cell size makes them count the other way.

#include "support/defaults_blocks.h"
#include "terrain/geometry.h"
#include "terrain/tin_layout.h"

#include <cstdint>

namespace qor {

inline constexpr double smallest_cell_size = 1e-10;
/// No coordinate, cell size or elevation of a grid reaches this.
inline constexpr double largest_grid_value = 1e15;

/// The head of a grid file.
struct grid_header {
    short_point_record start; ///< node (0, 0)
    short_point_record end;   ///< fixes the extents along M and N
    double rotation = 0;      ///< radians, counter-clockwise from the x axis
    double cell_size_n = 0;
    double cell_size_m = 0;
    double tin_min_z = 0;
    double tin_max_z = 0;
    spare_bytes<16> spare_before_low{};
    double z_low = 1e10; ///< never updated
    spare_bytes<20> spare_before_high{};
    double z_high = -1e10; ///< likewise
    spare_bytes<4> spare_before_name{};
    fixed_text<6> surface_name;
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    spare_bytes<26> spare{};
};

template <class Io> constexpr void transfer(Io& io, grid_header& h) {
    io(h.start, h.end, h.rotation, h.cell_size_n, h.cell_size_m, h.tin_min_z, h.tin_max_z,
       h.spare_before_low, h.z_low, h.spare_before_high, h.z_high, h.spare_before_name,
       h.surface_name, h.rows, h.columns, h.spare);
}
static_assert(layout_size<grid_header> == 188);

inline std::int64_t node_total(const grid_header& header) {
    return std::int64_t{header.rows} * header.columns;
}

/// Whether the start point, the rotation and the cell sizes give every node a place of its own.
bool places_nodes(const grid_header& header);

/// Sets the rows and columns that reach from the start to the end point, and turns the cell sizes
/// into the distances between nodes as `options` ask. There is at least one node along each axis.
/// Ends the run when the definition makes no sense or the grid is too large for its file.
void compute_grid_counts(grid_header& header, const cell_options& options);

/// The whole number at or below `value`; what rounding has left just short of one counts as it.
double whole_floor(double value);

/// Where a grid lies on the ground, worked out once for all its nodes.
struct grid_axes {
    explicit grid_axes(const grid_header& header);

    point3 start;
    vector3 along_m; ///< of length 1
    double cell_size_m;
    double cell_size_n;
};

/// The place of a node, or of a point between nodes, with z 0.
inline point3 grid_node_xy(double row, double column, const grid_axes& axes) {
    const double m = column * axes.cell_size_m;
    const double n = row * axes.cell_size_n;
    // The start comes last, so that map coordinates are rounded only once.
    return {axes.start.x + (m * axes.along_m.x - n * axes.along_m.y),
            axes.start.y + (m * axes.along_m.y + n * axes.along_m.x)};
}

/// How far `point` lies from the start: along M as x, along N as y.
vector3 offset_on_axes(const point3& point, const grid_axes& axes);

} // namespace qor
