#pragma once

// The main window of the fault editor: its areas, its three colours, and writing in them.

#include "support/screen.h"

#include <span>
#include <string_view>

namespace qor {

/// Set for the jobs that work unseen: nothing in this module draws then.
inline bool no_screens = false;

inline colour normal_colour = 0; ///< cleared areas and plain texts
inline colour accent_colour = 0; ///< headings, prompts and the current fault
inline colour key_colour = 0;    ///< key lines and the field being edited

inline constexpr screen_area heading_area{1, 1, 4, 78};
inline constexpr screen_area work_area{6, 1, 19, 78};
inline constexpr screen_area key_area{21, 1, 23, 78};

/// Starts the text screen, takes the colours from it and installs the Ctrl-C handler.
void start_editor_screen();

/// The window with its title and `draw_editor_frame`.
void draw_editor_window();
/// The lines between the three areas.
void draw_editor_frame();
/// Those lines, with `caption` centred on the lower one and the key area cleared.
void draw_frame(std::string_view caption);

void clear_area(screen_area area);

// Each of these cuts a text that would run into the window's frame.

void show_plain(int row, int column, std::string_view text);
void show_accented(int row, int column, std::string_view text);
void show_keys(int row, int column, std::string_view text);

/// Shows a prompt between two screenfuls and waits for a key. False when the reader has had
/// enough: at Esc, or at the end of the input.
bool pause_for_reader(int row, std::string_view prompt);

struct help_line {
    int row;
    std::string_view key;
    std::string_view effect;
};

/// Shows what the keys do, waits for one, and restores the screen.
void show_help_window(std::span<const help_line> lines);

} // namespace qor
