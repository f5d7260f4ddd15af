#pragma once

// What every TIN program shows: the main window with its title line, the status line, warnings,
// and the summary of a surface.

#include "support/forms.h"
#include "terrain/tin_layout.h"

#include <span>
#include <string>
#include <string_view>

namespace qor {

/// The colours of the programs' own screens, set by `show_title`.
inline colour label_colour = 0;
inline colour value_colour = 0;
inline colour edit_colour = 0;

/// What `show_status` last wrote on the status line; empty when the line is blank.
inline std::string shown_status;

/// Starts the text screen and installs the Ctrl-C handler.
void init_screen();

/// Sets those colours, for a run that shows no title.
void load_program_colours();

/// Draws the main window, with the program's title, the version and the project on its top line.
void show_title(std::string_view title);

/// A row of a screen that is laid out as a table.
struct screen_text {
    int row;
    int column;
    std::string_view text;
};

/// Writes in `label_colour` and `value_colour`.
void show_labels(std::span<const screen_text> labels);
void show_label(int row, int column, std::string_view text);
void show_value(int row, int column, std::string_view text);

/// The colours of a form in the main window.
form_colours main_form_colours();
/// Runs a form in the main window. Esc ends the run with "User abort".
void run_form_or_abort(std::span<const form_row> rows);

/// Writes on the status line, over what stands there. The same text again costs nothing.
void show_status(std::string_view text);
void clear_status();
/// Shows a warning on the status line for three seconds and clears it. Without a terminal the
/// warning goes to the error output and nobody waits.
void hold_status(std::string_view text);

/// "WARNING: " and the text in a message window.
void warn(std::string_view text);
/// Asks in a warning box whether to go on; the answer is preset to no.
bool ask_continue(std::string_view text);

/// The summary of the current TIN, under the project's description from `defaults.general`.
void show_surface_summary();

/// The surface that `show_two_surface_summary` shows beside the current one.
struct second_surface_head {
    std::string second_surface_name;
    dtm_header second_dtm_header;
    surface_rec second_surface_rec;
};
inline second_surface_head second_surface;

void show_two_surface_summary();

std::string format_real(double value);
std::string format_int(int value);

} // namespace qor
