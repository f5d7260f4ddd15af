/*
 * Loads, edits, stores and shows the print settings, all of them held in the shared `defaults`.
 * The form is bound directly to those fields, so its edits take effect there, and storing is the
 * separate step that keeps them for later runs. Loading has to come first, as both the form and
 * the print job read whatever `defaults` holds. A print job also stores through here when it gives
 * up on the printer.
 */
#include "programs/ferrow/print_settings.h"

#include "platform/text.h"
#include "programs/ferrow/window.h"
#include "support/defaults.h"
#include "support/forms.h"
#include "terrain/run.h"

namespace qor {
namespace {

// The six page measures share this binding, so a change here reaches all of them.
field_binding number_field(std::int16_t& variable) {
    return int_field(variable, 3, field_type::second_integer);
}

// The rows refer to the fields of `print` and `page`, which must outlive the form. In the help of
// the switches, blanks pad the ON part to 56 characters, the width of columns 5 to 60 in
// `help_area`, so that the OFF part begins the second row. If an ON text is reworded, its padding
// has to be counted again.
std::vector<form_row> option_rows(print_options& print, printer_block& page) {
    // clang-format off
    return {
        {7, 17, "File: ", switch_field(print.to_file),
         " ON  - Print to file.                                   OFF - Print to file disabled. "},
        {7, 32, "Printer: ", switch_field(print.to_printer),
         " ON  - Print to printer.                                OFF - Print to printer disabled. "},
        {7, 51, "Screen: ", switch_field(print.to_screen),
         " ON  - Print to screen.                                 OFF - Print to screen disabled. "},
        {9, 17, "         Date: ", switch_field(print.date),
         " ON  - Print date.                                      OFF - Print date disabled. "},
        {9, 47, "  Page numbers: ", switch_field(print.page_numbers),
         " ON  - Print page numbers.                              OFF - Print page numbers disabled. "},
        {10, 17, "    Site desc: ", switch_field(print.site_line),
         " ON  - Print subhead description.                       OFF - Print subhead description disabled. "},
        {10, 47, "         Title: ", switch_field(print.title),
         " ON  - Print project title.                             OFF - Print project title disabled. "},
        {11, 17, "  Page breaks: ", switch_field(print.page_breaks),
         " ON  - Page breaks are used.                            OFF - Continuous feed is used. "},
        {11, 47, "Overwrite file: ", switch_field(print.overwrite),
         " ON  - Existing files are overwritten.                  OFF - Existing files are appended to. "},
        {13, 17, "  Page length: ", number_field(page.page_length),
         " Enter the number of characters down the page. "},
        {13, 47, "    Page width: ", number_field(page.page_width),
         " Enter the number of characters accross the page. "},
        {14, 17, "  Left margin: ", number_field(page.left_margin),
         " Enter the number of characters in the left margin. "},
        {14, 47, "  Right margin: ", number_field(page.right_margin),
         " Enter the number of characters in the right margin. "},
        {15, 17, "   Top margin: ", number_field(page.top_margin),
         " Enter the number of characters in the top margin. "},
        {15, 47, " Bottom margin: ", number_field(page.bottom_margin),
         " Enter the number of characters in the bottom margin. "},
        {17, 5, "Output file name: ", text_field(page.output_file_name, -50),
         " Enter output file name to be located at current path. "},
    };
    // clang-format on
}

// Both results are string literals, so the pointer stays valid and can go straight to a %s.
const char* on_off(bool setting) {
    return setting ? "ON" : "OFF";
}

} // namespace

void load_print_settings() {
    read_defaults(defaults.printer, defaults.general);
}

// Writes both blocks whole, even when a single switch has changed. The general block comes first
// here, while reading takes the printer block first.
void store_print_settings() {
    store_defaults(defaults.general, defaults.printer);
}

// Draws over the work area and the key area and restores neither, so the caller has to draw its
// own screen again.
void edit_print_options() {
    // Set before the form runs, because the help texts of the rows are laid out for an area of
    // this width.
    help_area = {{21, 5, 22, 60}, normal_colour};
    clear_area(work_area);
    clear_area(key_area);
    show_plain(6, 5, "PRINT OPTIONS ");
    show_plain(8, 5, "OUTPUT FORMAT ");
    run_form(option_rows(defaults.general.print, defaults.printer),
             {.label = normal_colour, .edit = key_colour, .display = accent_colour});
    // Stored whenever the form returns, without asking how the user left it, as the edits are
    // already in `defaults`.
    store_print_settings();
}

// The site description comes from the caller; the other values are read from `defaults` at the
// time of the call, edits not yet stored included.
void show_print_settings(const std::string& site_description) {
    const print_options& print = defaults.general.print;
    const printer_block& page = defaults.printer;
    const std::string lines[] = {
        " Print to: ",
        formatted(" File: %s     Printer: %s     Screen: %s", on_off(print.to_file),
                  on_off(print.to_printer), on_off(print.to_screen)),
        " Output options: ",
        formatted("Time/date:    %s     Site desc:  %s     Title: %s", on_off(print.date),
                  on_off(print.site_line), on_off(print.title)),
        formatted("Page numbers: %s     Page breaks: %s", on_off(print.page_numbers),
                  on_off(print.page_breaks)),
        formatted("Overwrite file: %s", on_off(print.overwrite)),
        formatted("Output file: %s", page.output_file_name.str().c_str()),
        formatted("Printer device: %s", page.printer_device.str().c_str()),
        formatted("Site Description: %s", site_description.c_str()),
        "",
        formatted("Page length: %3d          Page width:    %3d", page.page_length,
                  page.page_width),
        formatted("Left margin: %3d          Right margin:  %3d", page.left_margin,
                  page.right_margin),
        formatted("Top margin:  %3d          Bottom margin: %3d", page.top_margin,
                  page.bottom_margin),
    };
    clear_area(work_area);
    // Each of the 13 strings takes one row from the top of the work area, and the empty one makes
    // the gap above the page measures. A line put in moves those after it down by one.
    int row = work_area.top;
    for (const std::string& line : lines)
        show_plain(row++, 5, line);
}

} // namespace qor
