#pragma once

// Where the blocks of a project's defaults file (.dft) lie, written from its layout, and the fields
// of them that tests read by hand. Each field is counted from the start of its block.

namespace qor::test::defaults_layout {

inline constexpr int file_size = 10278;
inline constexpr int file_title = 0;
/// Where each block begins, as numbers of 32 bits in the order of the blocks below.
inline constexpr int block_table = 38;

/// A layer name takes 32 characters.
inline constexpr int layer_size = 32;

/// Where each of the nine blocks begins, and its size. Four bytes follow each block, and the next
/// block begins behind them.
inline constexpr int general = 166;
inline constexpr int general_size = 512;
inline constexpr int printer = 682;
inline constexpr int printer_size = 724;
inline constexpr int tin = 1410;
inline constexpr int tin_size = 1258;
inline constexpr int contour = 2672;
inline constexpr int contour_size = 256;
inline constexpr int thrd = 2932;
inline constexpr int thrd_size = 256;
inline constexpr int ran = 3192;
inline constexpr int ran_size = 128;
inline constexpr int grdv = 3324;
inline constexpr int grdv_size = 312;
inline constexpr int volume_contour = 3640;
inline constexpr int volume_contour_size = 256;
inline constexpr int aeav = 3900;
inline constexpr int aeav_size = 256;

static_assert(general + general_size + 4 == printer && printer + printer_size + 4 == tin &&
              tin + tin_size + 4 == contour && contour + contour_size + 4 == thrd &&
              thrd + thrd_size + 4 == ran && ran + ran_size + 4 == grdv &&
              grdv + grdv_size + 4 == volume_contour &&
              volume_contour + volume_contour_size + 4 == aeav);

namespace general_fields {

inline constexpr int description = 0;
inline constexpr int precision = 266;

/// Eight bytes of options, a bit for each.
inline constexpr int options = precision + 2;
inline constexpr int option_bytes = 8;

/// 16 bits among the options, of which these are the options for printing.
inline constexpr int print_options = options + 2;
inline constexpr int to_file = 0x0040;
inline constexpr int to_screen = 0x0080;
inline constexpr int to_printer = 0x0100;
inline constexpr int date = 0x0200;
inline constexpr int title = 0x0400;
inline constexpr int site_line = 0x0800;
inline constexpr int page_numbers = 0x1000;
inline constexpr int page_breaks = 0x2000;
inline constexpr int overwrite = 0x4000;
inline constexpr int all_print_options = to_file | to_screen | to_printer | date | title |
                                         site_line | page_numbers | page_breaks | overwrite;

inline constexpr int create_time = options + option_bytes;
inline constexpr int modified_time = create_time + 4;

} // namespace general_fields

namespace printer_fields {

inline constexpr int output_file_name = 0;
inline constexpr int printer_device = 256;
/// The page length and width, then the left, right, top and bottom margins: 16 bits each.
inline constexpr int page = 532;

} // namespace printer_fields

namespace tin_fields {

/// The linear and angular weeding and supplementing, then the path of the layer list.
inline constexpr int weeding = 0;
inline constexpr int tin_layer = 288;
inline constexpr int border_layer = tin_layer + layer_size; ///< then the kind of entity
inline constexpr int vertical_scale = border_layer + layer_size + 2;
/// Room for 16 ranges, each its beginning, its end and from `range_layer` on its layer.
inline constexpr int ranges = vertical_scale + 8;
inline constexpr int range_size = 48;
inline constexpr int range_slots = 16;
inline constexpr int range_layer = 16;
/// The base elevation, then the layer of the faults, the kind of range and the count of ranges.
inline constexpr int base_elevation = ranges + range_slots * range_size;
inline constexpr int fault_layer = base_elevation + 8;

} // namespace tin_fields

/// Of the contour block and of that of the contours of a volume.
namespace contour_fields {

/// The interval, offset and layer of the normal contours, then those of the highlighted ones.
inline constexpr int normal = 16;
inline constexpr int highlighted = normal + 16 + layer_size;

} // namespace contour_fields

namespace thrd_fields {

/// The start and end of the grid, its rotation and the sizes of its cells.
inline constexpr int grid = 0;
inline constexpr int grid_layer = 56;
inline constexpr int projection_layer = grid_layer + layer_size;
inline constexpr int section_layer_m = projection_layer + layer_size;
inline constexpr int section_layer_n = section_layer_m + layer_size;

} // namespace thrd_fields

namespace ran_fields {

inline constexpr int water_drop_layer = 0;

} // namespace ran_fields

namespace grdv_fields {

/// The grid, as in the 3D block.
inline constexpr int grid = 0;
/// Two options of 16 bits for the labels and two tolerances, then the layer of the cut labels.
inline constexpr int labels = 56;
inline constexpr int fill_label_layer = labels + 20 + layer_size;
inline constexpr int cut_tick_layer = fill_label_layer + layer_size;
inline constexpr int fill_tick_layer = cut_tick_layer + layer_size;
inline constexpr int factor = fill_tick_layer + layer_size + 2;

} // namespace grdv_fields

namespace aeav_fields {

inline constexpr int section_layer = 0;

} // namespace aeav_fields

static_assert(general_fields::create_time == 276 && tin_fields::ranges == 362 &&
              tin_fields::base_elevation == 1130 && thrd_fields::section_layer_n == 152 &&
              grdv_fields::factor == 206);

} // namespace qor::test::defaults_layout
