/*
 * Passes text to standard output or standard error through print_beside_screen, while standard
 * input alone decides whether there is a terminal.
 */
#include "platform/console.h"

#include "platform/terminal.h"

#include <unistd.h>

namespace qor {

bool has_terminal() {
    return ::isatty(STDIN_FILENO) != 0;
}

void console_print(std::string_view text) {
    print_beside_screen(STDOUT_FILENO, text);
}

void console_print_error(std::string_view text) {
    print_beside_screen(STDERR_FILENO, text);
}

void report_unwatched(std::string_view text) {
    if (has_terminal()) return;
    console_print_error(text);
    // Text that already ends its line gets no second line end.
    if (!text.ends_with('\n')) console_print_error("\n");
}

} // namespace qor
