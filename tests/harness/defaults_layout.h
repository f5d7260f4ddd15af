#pragma once

// Where the blocks of a project's defaults file (.dft) lie, written from its layout, and the fields
// of them that tests read by hand. Each field is counted from the start of its block.

namespace qor::test::defaults_layout {

inline constexpr int general = 166;
inline constexpr int printer = 682;
inline constexpr int tin = 1410;
inline constexpr int thrd = 2932;
inline constexpr int ran = 3192;

namespace general_fields {

/// 16 bits, of which these are the options for printing.
inline constexpr int print_options = 270;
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

} // namespace general_fields

namespace printer_fields {

inline constexpr int output_file_name = 0;
inline constexpr int printer_device = 256;
/// The page length and width, then the left, right, top and bottom margins: 16 bits each.
inline constexpr int page = 532;

} // namespace printer_fields

} // namespace qor::test::defaults_layout
