#pragma once

// Taking lines of text apart. A line ends at its first newline; a field is a run of characters
// other than the delimiter, so a run of delimiters makes no empty fields.

#include <cstdint>
#include <string_view>

namespace qor {

int count_fields(std::string_view line, char delimiter);

/// Takes the next field off the front of `rest`; empty after the last one.
std::string_view next_field(std::string_view& rest, char delimiter);

/// Only digits, points and the delimiter.
bool is_numeric_field(std::string_view text, char delimiter);
/// Only digits, points, minus signs and blanks.
bool is_real_text(std::string_view text);
/// Only digits, minus signs and blanks.
bool is_int_text(std::string_view text);

/// The whole part of `value` as it prints with six decimals, held to 32 bits.
std::int32_t real_to_long(double value);

} // namespace qor
