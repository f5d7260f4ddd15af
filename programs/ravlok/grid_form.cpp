/*
 * Settles the definition of a grid in the program's defaults and then copies it to the grid
 * header. Fields that are 0 are filled from the extents and point count of the TIN; in an
 * interactive project, form rows bound to the same fields let the user change them, and the blocks
 * are stored. The 3D grid and the sections share one definition, while the total site uses that of
 * another block and asks for cell sizes only.
 */
#include "programs/ravlok/grid_form.h"

#include "platform/text.h"
#include "support/defaults.h"
#include "support/messages.h"
#include "terrain/dtm.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {
namespace {

constexpr screen_area grid_form_area{15, 1, 23, 78};
constexpr screen_area site_form_area{17, 1, 23, 78};
constexpr std::string_view bad_scale = "Invalid vertical scale factor.  Must be non-zero.";

// What the TIN suggests

struct span_along_axis {
    double start;
    double end;
};

/// Round figures within the data, or where there is no room for those, the data's own.
span_along_axis default_span(double min, double max) {
    // Data from 12.3 to 87.9 gives 20 to 87. From 12.3 to 15.8 the round start, 20, would lie
    // beyond the end, 15, so the data's own limits are used.
    const double start = std::ceil(min / 10) * 10;
    const double end = std::floor(max);
    if (start > end) return {min, max};
    return {start == 0 ? 0 : start, end}; // a form would show the sign of a negative zero
}

/// A whole size that gives about as many cells as the surface has points. Where those lie closer
/// than a unit it is 0, and the user must name one.
double default_cell_size(const dtm_header& tin) {
    // An extent of 100 by 100 with 99 points gives 100 / 100.1 * 100.1 = 100 cells, so 10 strips
    // and a size of 10.01, cut to 10. With 399 points there are 20 strips, and 0.5 is cut to 0.
    const double points = tin.point_count + 1.0;
    const double width = (tin.extents.max_x - tin.extents.min_x) * 1.001;
    const double height = (tin.extents.max_y - tin.extents.min_y) * 1.001;
    const double strips = width > 0 ? whole_floor(std::sqrt(height * points / width)) : 0;
    if (strips > 0) return whole_floor(height / strips);

    // A narrow surface is divided as a square one would be, to the form's two decimals.
    const double spacing = std::max(width, height) / std::sqrt(points);
    // A spacing of 0.256 becomes 0.25. The lower limit of 1 before the division keeps the result
    // at 0.01 or more, even for a surface without width or height.
    return spacing >= 1 ? whole_floor(spacing) : std::max(whole_floor(spacing * 100), 1.0) / 100;
}

// Zero stands for a value not given, so a stored coordinate of exactly 0 is replaced as well.
void fill_if_unset(double& field, double value) {
    if (field == 0) field = value;
}

// Each coordinate is filled on its own, so a definition may mix stored values with those of the
// TIN.
void fill_corners(grid_definition& grid, const rectangle& extents) {
    const span_along_axis x = default_span(extents.min_x, extents.max_x);
    const span_along_axis y = default_span(extents.min_y, extents.max_y);
    fill_if_unset(grid.start_x, x.start);
    fill_if_unset(grid.start_y, y.start);
    fill_if_unset(grid.end_x, x.end);
    fill_if_unset(grid.end_y, y.end);
}

// M must come first, because N falls back on it. If the suggestion for M is 0, N stays 0 too.
void fill_cell_sizes(grid_definition& grid, const dtm_header& tin) {
    fill_if_unset(grid.cell_size_m, default_cell_size(tin));
    fill_if_unset(grid.cell_size_n, grid.cell_size_m);
}

// The forms

field_binding cell_size_field(double& size) {
    return real_field(size, 10, 2);
}

// Choice 0 is a number of cells and choice 1 a size. The binding keeps a reference to the flag,
// which must outlive the form.
field_binding cell_type_field(bool& is_number) {
    return choice_field(is_number ? 0 : 1, 7,
                        cycle_choices({{"NUMBER", "NUMBER"}, {"SIZE  ", "SIZE"}}),
                        [&is_number](int chosen) { is_number = chosen == 0; });
}

// The rows edit the blocks themselves, not copies. Base and scale belong to the TIN block, which
// is why that block is stored along with the grid's.
std::vector<form_row> definition_rows(grid_definition& grid, cell_options& cells, tin_block& tin) {
    const auto coordinate = [](double& value) { return real_field(value, -14, 4); };
    return {
        {15, 5, "    Starting X: ", coordinate(grid.start_x)},
        {15, 40, "       Starting Y: ", coordinate(grid.start_y)},
        {16, 5, "      Ending X: ", coordinate(grid.end_x)},
        {16, 40, "         Ending Y: ", coordinate(grid.end_y)},
        {17, 5, "Rotation angle: ", real_field(grid.rotation, -6, 4)},
        {17, 40, " Hold upper point: ", switch_field(cells.hold_upper_point)},
        {18, 5, " Vertical base: ", real_field(tin.base_elevation, -11, 4)},
        {18, 40, "Vert scale factor: ", real_field(tin.vertical_scale, 5, 2)},
        {19, 5, "Cell size in M: ", cell_size_field(grid.cell_size_m)},
        {19, 40, "   Cell size in N: ", cell_size_field(grid.cell_size_n)},
        {20, 5, "Cell type in M: ", cell_type_field(cells.number_in_m)},
        {20, 40, "   Cell type in N: ", cell_type_field(cells.number_in_n)},
    };
}

std::vector<form_row> drawing_rows(grid_layout layout, general_block& general, thrd_block& thrd) {
    if (layout == grid_layout::grid_3d)
        return {
            {21, 5, "    Grid layer: ", text_field(thrd.grid_layer, -30)},
            {22, 5, "     3D skirts: ", switch_field(general.skirts)},
        };
    return {
        {21, 5, "  Sect. view M: ", switch_field(general.section_view_m)},
        {21, 40, "     Sect. view N: ", switch_field(general.section_view_n)},
        {22, 5, " Sect. layer M: ", text_field(thrd.section_layer_m, -30)},
        {23, 5, " Sect. layer N: ", text_field(thrd.section_layer_n, -30)},
    };
}

// Definition and drawing rows are joined into one list, so that the user fills in a single form.
void run_grid_form(grid_layout layout) {
    std::vector<form_row> rows =
        definition_rows(defaults.thrd.grid, defaults.general.grid_cells, defaults.tin);
    for (form_row& row : drawing_rows(layout, defaults.general, defaults.thrd))
        rows.push_back(std::move(row));
    run_form_or_abort(rows);
}

// Only the layers that the layout draws on are checked. For sections, a refused M name ends the
// check before N is looked at.
bool accept_layers(grid_layout layout, thrd_block& thrd) {
    if (layout == grid_layout::grid_3d) return accept_layer_name(thrd.grid_layer, "3D grid.");
    thrd.section_layer_n = upper_case(thrd.section_layer_n.str());
    return accept_layer_name(thrd.section_layer_m, "sections in M.") &&
           accept_layer_name(thrd.section_layer_n, "sections in N.");
}

// A factor of 0 would flatten every elevation to the base: (z - base) * 0 + base.
bool is_vertical_scale(double factor) {
    return std::isfinite(factor) && factor != 0;
}

void edit_grid(grid_layout layout) {
    const saved_window covered{grid_form_area};
    fill_area(grid_form_area, label_colour);
    // A refused layer or scale brings the form back with the values as entered, since they already
    // stand in the defaults.
    for (;;) {
        run_grid_form(layout);
        if (!accept_layers(layout, defaults.thrd)) continue;
        if (is_vertical_scale(defaults.tin.vertical_scale)) return;
        message(bad_scale);
    }
}

void edit_site(grid_definition& grid) {
    const saved_window covered{site_form_area};
    fill_area(site_form_area, label_colour);
    show_label(17, 30, "Total Site Definition");
    const form_row rows[] = {
        {19, 15, "Cell size in M: ", cell_size_field(grid.cell_size_m)},
        {20, 15, "Cell size in N: ", cell_size_field(grid.cell_size_n)},
    };
    run_form_or_abort(rows);
}

template <class Block> void save_defaults(const Block& grid_block) {
    store_defaults(defaults.general, defaults.tin, grid_block);
}

void define_grid(grid_definition& grid, grid_layout layout) {
    fill_corners(grid, dtm.header.extents);
    if (defaults.general.interactive) {
        edit_grid(layout);
        save_defaults(defaults.thrd);
    }
    // Without the form nothing has checked the stored scale yet, so this stops a project that is
    // not interactive.
    if (!is_vertical_scale(defaults.tin.vertical_scale)) fatal_error(bad_scale);
}

} // namespace

void grid_form(grid_header& header, grid_layout layout) {
    const bool whole_site = layout == grid_layout::total_site;
    // A reference into the defaults: what the forms change is what is copied to the header below.
    grid_definition& grid = whole_site ? defaults.grdv.grid : defaults.thrd.grid;
    fill_cell_sizes(grid, dtm.header);

    // For the total site, the start, end and rotation in `header` stay as the caller set them.
    if (!whole_site) {
        define_grid(grid, layout);
        header.start.position = {grid.start_x, grid.start_y};
        header.end.position = {grid.end_x, grid.end_y};
        header.rotation = grid.rotation;
    } else if (defaults.general.interactive) {
        edit_site(grid);
        save_defaults(defaults.grdv);
    }
    // Copied as entered: either figure may still be a number of cells, which `compute_grid_counts`
    // turns into a distance.
    header.cell_size_m = grid.cell_size_m;
    header.cell_size_n = grid.cell_size_n;
}

} // namespace qor
