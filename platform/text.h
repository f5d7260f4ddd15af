#pragma once

// Numbers to text and back. Numbers are decimal with a point, whatever the locale; "nan", "inf",
// hexadecimal and a value beyond the range of its type are not numbers.

#include <optional>
#include <string>
#include <string_view>

namespace qor {

/// The text that printf would write.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* pattern, ...);

/// Appends what "%*.*f" would write, several times faster: for files of many numbers.
void append_real(std::string& text, double value, int width, int decimals);

/// A blank, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool is_white_space(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

/// Takes white space and one number off the front of `text`, as "%lf" and "%d" do.
/// Without a number there, `text` stays as it was.
std::optional<double> scan_real(std::string_view& text);
std::optional<int> scan_int(std::string_view& text);

/// The number that `text` begins with, or 0.
double to_real(std::string_view text);
int to_int(std::string_view text);

/// The number when `text` holds nothing else but white space.
std::optional<double> parse_real(std::string_view text);

/// `text` with the letters a to z in capitals; every other byte is kept.
std::string upper_case(std::string_view text);

} // namespace qor
