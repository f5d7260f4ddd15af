#pragma once

// Lines typed on the console, of which only certain characters are kept. A line ends with Enter or
// with its eightieth character, and Backspace takes the last one back.

#include <string>

namespace qor {

/// Digits, minus signs and points.
std::string read_real_text();
/// Digits and minus signs.
std::string read_int_text();
/// The letters A to Z, in either case.
std::string read_word_text();

} // namespace qor
