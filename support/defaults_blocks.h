#pragma once

// The nine blocks of a defaults file. Each knows its `type`, which is its place in the file, and
// carries along the bytes and bits that only the drawing side understands.

#include "platform/layout.h"
#include "support/layer_name.h"

#include <array>
#include <cstdint>

namespace qor {

/// How the cell size of a grid axis is meant.
struct cell_options {
    bool number_in_m = false; ///< the size along M is a number of cells
    bool number_in_n = false;
    bool hold_upper_point = false; ///< sizes shrink so that the last node meets the end point
};

struct print_options {
    bool to_file = false;
    bool to_screen = false;
    bool to_printer = false;
    bool date = false;
    bool title = false;
    bool site_line = false;
    bool page_numbers = false;
    bool page_breaks = false;
    bool overwrite = false;
};

/// Which programs run when they are started with /B.
struct batch_options {
    bool converters = false; ///< the contour reader and the survey export
    bool grid = false;
    bool viewer = false;
};

struct general_block {
    static constexpr int type = 0;

    fixed_text<266> description;
    std::int16_t precision = 0;
    bool point_data = false;
    bool contour_data = false; ///< contours become breaklines, not random points
    bool fault_data = false;
    bool tin_view = false;
    bool border_view = false;
    bool range_view = false;
    bool skirts = false;
    bool zero_elevations_valid = false;
    bool extract_points = false;
    bool section_view_m = false;
    bool section_view_n = false;
    bool interactive = false; ///< programs show their forms
    cell_options grid_cells;
    cell_options site_cells;
    print_options print;
    batch_options batch;
    std::array<bool, 18> spare_bits{};
    spare_bytes<2> spare_options{};
    std::int32_t create_time = 0;
    std::int32_t modified_time = 0;
    spare_bytes<228> spare{};
};

template <class Io> constexpr void transfer(Io& io, general_block& b) {
    auto& s = b.spare_bits;
    io(b.description, b.precision);
    io.bits(b.point_data, b.contour_data, b.fault_data, b.tin_view, b.border_view,
            b.zero_elevations_valid, s[0], s[1]);
    io.bits(b.skirts, b.grid_cells.number_in_n, b.grid_cells.number_in_m, s[2],
            b.site_cells.number_in_n, b.site_cells.number_in_m, s[3], s[4]);
    io.bits(s[5], s[6], b.batch.converters, s[7], b.batch.grid, b.interactive, b.print.to_file,
            b.print.to_screen);
    io.bits(b.print.to_printer, b.print.date, b.print.title, b.print.site_line,
            b.print.page_numbers, b.print.page_breaks, b.print.overwrite, b.range_view);
    io.bits(s[8], s[9], b.batch.viewer, b.section_view_m, b.section_view_n, b.extract_points, s[10],
            s[11]);
    io.bits(s[12], s[13], s[14], b.grid_cells.hold_upper_point, b.site_cells.hold_upper_point,
            s[15], s[16], s[17]);
    io(b.spare_options, b.create_time, b.modified_time, b.spare);
}
static_assert(layout_size<general_block> == 512);

struct printer_block {
    static constexpr int type = 1;

    fixed_text<256> output_file_name;
    fixed_text<256> printer_device;
    spare_bytes<20> spare_device{};
    std::int16_t page_length = 0;
    std::int16_t page_width = 0;
    std::int16_t left_margin = 0;
    std::int16_t right_margin = 0;
    std::int16_t top_margin = 0;
    std::int16_t bottom_margin = 0;
    spare_bytes<180> spare{};
};

template <class Io> constexpr void transfer(Io& io, printer_block& b) {
    io(b.output_file_name, b.printer_device, b.spare_device, b.page_length, b.page_width,
       b.left_margin, b.right_margin, b.top_margin, b.bottom_margin, b.spare);
}
static_assert(layout_size<printer_block> == 724);

enum class view_entity : std::int16_t { lines_2d, lines_3d, faces_3d, solids_2d };
enum class range_kind : std::int16_t { slope, elevation };

struct view_range {
    double begin = 0;
    double end = 0;
    layer_name layer;
};

template <class Io> constexpr void transfer(Io& io, view_range& r) {
    io(r.begin, r.end, r.layer);
}

/// dtm-tin: contour conversion and the views of a TIN.
struct tin_block {
    static constexpr int type = 2;

    double linear_weeding = 0;  ///< percent of the diagonal of the extents
    double angular_weeding = 0; ///< degrees
    double linear_supplementing = 0;
    double angular_supplementing = 0;
    fixed_text<256> layer_list_path;
    layer_name tin_layer;
    layer_name border_layer;
    view_entity entity_type{};
    double vertical_scale = 0;
    std::array<view_range, 16> ranges{};
    double base_elevation = 0; ///< 0 stands for the lowest elevation of the surface
    layer_name fault_layer;
    range_kind range_type{};
    std::int16_t range_count = 0;
    spare_bytes<84> spare{};
};

template <class Io> constexpr void transfer(Io& io, tin_block& b) {
    io(b.linear_weeding, b.angular_weeding, b.linear_supplementing, b.angular_supplementing,
       b.layer_list_path, b.tin_layer, b.border_layer, b.entity_type, b.vertical_scale, b.ranges,
       b.base_elevation, b.fault_layer, b.range_type, b.range_count, b.spare);
}
static_assert(layout_size<tin_block> == 1258);

struct contour_style {
    double interval = 0;
    double offset = 0;
    layer_name layer;
};

/// dtm-contour, and its twin for the contours of a volume. Only the drawing side reads them.
template <int Type> struct contours_block {
    static constexpr int type = Type;

    spare_bytes<16> spare_head{};
    contour_style normal;
    contour_style highlighted;
    std::int16_t smoothing = 0;
    spare_bytes<142> spare{};
};
using contour_block = contours_block<3>;
using volume_contour_block = contours_block<7>;

template <class Io> constexpr void transfer(Io& io, contour_style& s) {
    io(s.interval, s.offset, s.layer);
}

template <class Io, int Type> constexpr void transfer(Io& io, contours_block<Type>& b) {
    io(b.spare_head, b.normal, b.highlighted, b.smoothing, b.spare);
}
static_assert(layout_size<contour_block> == 256);

struct grid_definition {
    double start_x = 0;
    double start_y = 0;
    double end_x = 0;
    double end_y = 0;
    double rotation = 0; ///< radians
    double cell_size_n = 0;
    double cell_size_m = 0;
};

template <class Io> constexpr void transfer(Io& io, grid_definition& g) {
    io(g.start_x, g.start_y, g.end_x, g.end_y, g.rotation, g.cell_size_n, g.cell_size_m);
}

/// dtm-thrd: the 3D grid and what is drawn on it.
struct thrd_block {
    static constexpr int type = 4;

    grid_definition grid;
    layer_name grid_layer;
    layer_name projection_layer;
    layer_name section_layer_m;
    layer_name section_layer_n;
    spare_bytes<72> spare{};
};

template <class Io> constexpr void transfer(Io& io, thrd_block& b) {
    io(b.grid, b.grid_layer, b.projection_layer, b.section_layer_m, b.section_layer_n, b.spare);
}
static_assert(layout_size<thrd_block> == 256);

/// dtm-ran: queries of random points.
struct ran_block {
    static constexpr int type = 5;

    layer_name water_drop_layer;
    spare_bytes<96> spare{};
};

template <class Io> constexpr void transfer(Io& io, ran_block& b) {
    io(b.water_drop_layer, b.spare);
}
static_assert(layout_size<ran_block> == 128);

/// dtm-grdv: the grid over the total site, for volumes.
struct grdv_block {
    static constexpr int type = 6;

    grid_definition grid;
    std::array<std::int16_t, 2> label_options{};
    std::array<double, 2> tolerances{};
    layer_name cut_label_layer;
    layer_name fill_label_layer;
    layer_name cut_tick_layer;
    layer_name fill_tick_layer;
    spare_bytes<2> spare_option{};
    double factor = 0;
    spare_bytes<98> spare{};
};

template <class Io> constexpr void transfer(Io& io, grdv_block& b) {
    io(b.grid, b.label_options, b.tolerances, b.cut_label_layer, b.fill_label_layer,
       b.cut_tick_layer, b.fill_tick_layer, b.spare_option, b.factor, b.spare);
}
static_assert(layout_size<grdv_block> == 312);

/// dtm-aeav: volumes by average end areas.
struct aeav_block {
    static constexpr int type = 8;

    layer_name section_layer;
    spare_bytes<224> spare{};
};

template <class Io> constexpr void transfer(Io& io, aeav_block& b) {
    io(b.section_layer, b.spare);
}
static_assert(layout_size<aeav_block> == 256);

} // namespace qor
