#pragma once

// olbrick never starts the screen: it talks on the console.

#include <string_view>

namespace qor {

/// Prints `text` on a new line, and leaves that line open.
void print_line(std::string_view text);

enum class answer { yes, no, end_of_input };

answer ask(std::string_view question);

} // namespace qor
