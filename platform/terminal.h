#pragma once

// The terminal on standard input, for the platform layer's own use: its modes, its alternate
// screen and the signals that concern it. Without a terminal the screen routines do nothing.
//
// A change to the picture is painted by a timer signal a moment later. So drawing costs next to
// nothing, and the last change before a long computation is still seen.

#include "platform/painter.h"

#include <optional>
#include <string_view>

namespace qor {

/// Puts `shown` on the alternate screen, and keeps it there until `restore_terminal`.
void show_on_terminal(const picture& shown);

/// Leaves the terminal as it was found and prints what was kept back. Safe in a signal.
void restore_terminal();

/// To be called after every change to the picture.
void refresh_terminal_soon();
void refresh_terminal();

void ring_terminal_bell();

/// Writes to a standard stream, or keeps the text back when it would land on the screen.
void print_beside_screen(int stream, std::string_view text);

enum class input_mode {
    keys,  ///< each byte as it is typed, without echo
    lines, ///< as the terminal was found, the screen stepping aside
};

/// Brings the terminal up to date and holds it in one mode until the end of the block.
class terminal_input {
public:
    explicit terminal_input(input_mode mode);
    terminal_input(const terminal_input&) = delete;
    terminal_input& operator=(const terminal_input&) = delete;
    ~terminal_input();
};

inline constexpr int no_time_limit = -1;

/// One byte of standard input, whatever that is. None at its end or when the time is up.
std::optional<char> read_input_byte(int milliseconds);

} // namespace qor
