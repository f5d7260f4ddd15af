/*
 * Turns the stored nodes into 3D faces, cell by cell, reading the corners back from the grid file.
 * A cell with four elevations becomes a face; any other is a gap. With a skirt bottom, upright
 * faces are added where the mesh ends: on the grid's border and between a face and a gap. The gap
 * draws the latter, so that each such side gets one skirt.
 */
#include "programs/ravlok/grid_view.h"

#include "platform/text.h"
#include "programs/ravlok/grid_file.h"
#include "terrain/dxb.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <array>

namespace qor {
namespace {

/// A side of a cell: the corners at its ends, and the way to the cell beyond it.
struct cell_side {
    int from;
    int to;
    int rows_across;
    int columns_across;
};

// Each in the order, and the direction, in which the skirts of such a cell are drawn.
constexpr std::array<cell_side, 4> sides_of_face{
    {{2, 0, 0, -1}, {1, 3, 0, 1}, {1, 0, -1, 0}, {3, 2, 1, 0}}};
// The sides of a gap run round the cell, 0-1-3-2-0; those of a face do not, as its side towards
// the row before goes from 1 to 0.
constexpr std::array<cell_side, 4> sides_of_gap{
    {{0, 1, -1, 0}, {1, 3, 0, 1}, {3, 2, 1, 0}, {2, 0, 0, -1}}};

struct view_writer {
    binary_file& drawing;
    binary_file& grid_file;
    const grid_header& header;
    std::optional<double> skirt_bottom;
    // Built from `header`, so it must be declared after it.
    grid_axes axes{header};

    // The two nodes are neighbours in a row and so lie side by side in the file. `column` must not
    // be the last, or the second value would come from the next row.
    std::array<double, 2> read_two_nodes(int row, int column) const {
        std::array<double, 2> z{};
        if (!read_value_at(grid_file, node_offset(row, column, header), z))
            fatal_error("Unable to retrieve grid point ");
        return z;
    }

    cell_corners read_cell_corners(int row, int column) const {
        cell_corners q = cell_corners_xy(row, column, axes);
        const auto [z0, z1] = read_two_nodes(row, column);
        const auto [z2, z3] = read_two_nodes(row + 1, column);
        q[0].z = z0;
        q[1].z = z1;
        q[2].z = z2;
        q[3].z = z3;
        return q;
    }

    // Reads the cell from the file, so the caller must first know that it exists.
    bool has_face(int row, int column) const {
        cell_corners corners = read_cell_corners(row, column);
        return flag_cell_corners(corners);
    }

    // Needs a `skirt_bottom`; `draw_cell` checks for it before any skirt is drawn.
    void draw_skirt(const point3& from, const point3& to) const {
        dxb_face3d(drawing, from, to, {to.x, to.y, *skirt_bottom}, {from.x, from.y, *skirt_bottom});
    }

    /// A face has skirts on the grid's border; those inside the grid belong to the gap beside it.
    void draw_skirts(int row, int column, cell_corners& q, bool is_face) const {
        for (const cell_side& side : is_face ? sides_of_face : sides_of_gap) {
            const int next_row = row + side.rows_across;
            const int next_column = column + side.columns_across;
            const bool on_border = !has_cell(header, next_row, next_column);
            // With a face at (3, 4) and a gap at (3, 5), the face skips the side between them, and
            // the gap draws it after `has_face(3, 4)`.
            if (is_face && !on_border) continue;
            if (!flag_edge_ends(q[side.from], q[side.to])) continue;
            // `on_border` is asked first, which keeps `has_face` from reading beyond the grid.
            // Between two gaps nothing is drawn.
            if (on_border || has_face(next_row, next_column)) draw_skirt(q[side.from], q[side.to]);
        }
    }

    // With 5 rows of nodes the cell rows are 0 to 3, hence `rows - 2`. A face away from the border
    // has no skirts of its own, so its sides need not be tried.
    bool touches_border(int row, int column) const {
        return row == 0 || column == 0 || row == header.rows - 2 || column == header.columns - 2;
    }

    void draw_cell(int row, int column) const {
        cell_corners q = read_cell_corners(row, column);
        const bool is_face = flag_cell_corners(q);
        if (skirt_bottom && (!is_face || touches_border(row, column)))
            draw_skirts(row, column, q, is_face);
        // The order 0, 2, 3, 1 goes round the cell; 0, 1, 2, 3 would cross it.
        if (is_face) dxb_face3d(drawing, q[0], q[2], q[3], q[1]);
    }
};

} // namespace

void write_grid_view(binary_file& drawing, binary_file& grid_file, const grid_header& header,
                     std::optional<double> skirt_bottom) {
    const view_writer view{drawing, grid_file, header, skirt_bottom};
    // A single row of nodes has no cells: the loop does not run, and nothing is divided by 0.
    const int cell_rows = header.rows - 1;
    for (int row = 0; row < cell_rows; ++row) {
        show_status(formatted("Creating 3D Grid View File...%d%%", row * 100 / cell_rows));
        for (int column = 0; column < header.columns - 1; ++column)
            view.draw_cell(row, column);
    }
    clear_status();
}

} // namespace qor
