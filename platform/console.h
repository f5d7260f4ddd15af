#pragma once

// Plain text output, beside the screen. What is printed while the screen is up is kept back and
// appears when the screen is taken down, where the user can still read it.

#include <string_view>

namespace qor {

/// Whether standard input is a terminal. Without one no escape sequence is ever written.
bool has_terminal();

void console_print(std::string_view text);
void console_print_error(std::string_view text);

/// Without a terminal, writes `text` as a line on the error output: it is how a script learns
/// what a window would have shown. With a terminal it does nothing.
void report_unwatched(std::string_view text);

} // namespace qor
