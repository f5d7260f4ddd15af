/*
 * Reads numbers by moving the front of a view that the caller holds: a scan that succeeds leaves
 * the view just behind the number, one that fails leaves it untouched. scan_real tries a narrow,
 * exact path first and hands the rest to scan_number, which rests on std::from_chars. The other
 * readers build on these scans and differ in what they make of a failure or of text left over.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace qor {
namespace {

bool is_digit(char character) {
    return character >= '0' && character <= '9';
}

/// The usual number of a survey or a drawing, such as -4100000.125, read several times as fast as
/// the library would. Up to 15 digits and their power of ten are exact, so the one division rounds
/// correctly.
std::optional<double> scan_short_decimal(std::string_view& text) {
    // Entry n is 10 to the power n, looked up by the number of decimals. The 16 entries also set
    // the limit of 15 digits.
    constexpr std::array<double, 16> powers_of_ten{1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.starts_with('-');
    std::string_view rest = text.substr(negative ? 1 : 0);
    std::uint64_t digits = 0;
    const auto take_digits = [&] {
        std::size_t count = 0;
        for (; count < rest.size() && is_digit(rest[count]); ++count)
            digits = digits * 10 + (rest[count] - '0');
        rest.remove_prefix(count);
        return count;
    };

    const std::size_t whole = take_digits();
    if (whole == 0 || !rest.starts_with('.')) return std::nullopt;
    rest.remove_prefix(1);
    const std::size_t decimals = take_digits();
    // Leading zeros count as digits too. In a very long number `digits` may have wrapped, but then
    // the count is far beyond 15 and the value is dropped here.
    if (whole + decimals >= powers_of_ten.size() || rest.starts_with('e') || rest.starts_with('E'))
        return std::nullopt;

    text = rest;
    // For -4100000.125 `digits` is 4100000125 and `decimals` is 3, so the quotient by 1000 is
    // 4100000.125. The sign comes last, which keeps the minus of -0.0.
    const double value = static_cast<double>(digits) / powers_of_ten[decimals];
    return negative ? -value : value;
}

template <class Number> std::optional<Number> scan_number(std::string_view& text) {
    const char* const end = text.data() + text.size();
    const char* const sign = std::find_if_not(text.data(), end, is_white_space);
    if (sign == end) return std::nullopt;

    // from_chars takes no plus sign, but does take "nan" and "inf".
    const char* const digits = *sign == '+' || *sign == '-' ? sign + 1 : sign;
    if (digits == end || !(is_digit(*digits) || *digits == '.')) return std::nullopt;

    Number value{};
    const auto [rest, error] = std::from_chars(*sign == '+' ? digits : sign, end, value);
    // A value out of range ends here as well, before `text` has moved.
    if (error != std::errc{}) return std::nullopt;
    text.remove_prefix(rest - text.data());
    return value;
}

} // namespace

std::string formatted(const char* pattern, ...) {
    std::array<char, 256> buffer;
    std::va_list arguments;
    va_start(arguments, pattern);
    const int result = std::vsnprintf(buffer.data(), buffer.size(), pattern, arguments);
    va_end(arguments);
    const std::size_t length = std::max(result, 0);
    // A length of 255 fits together with the closing zero; 256 needs the second pass.
    if (length < buffer.size()) return {buffer.data(), length};

    std::string text(length, '\0');
    // The first call used up the arguments, so they must be started anew.
    va_start(arguments, pattern);
    std::vsnprintf(text.data(), length + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

void append_real(std::string& text, double value, int width, int decimals) {
    std::array<char, 64> digits;
    const auto [end, error] =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals);
    // to_chars fails when the number needs more than 64 characters, and a negative width means
    // padding on the right; printf handles both.
    if (error != std::errc{} || width < 0) {
        text += formatted("%*.*f", width, decimals, value);
        return;
    }
    const auto length = end - digits.begin();
    if (length < width) text.append(width - length, ' ');
    text.append(digits.data(), length);
}

std::optional<double> scan_real(std::string_view& text) {
    if (const std::optional<double> value = scan_short_decimal(text)) return value;
    return scan_number<double>(text);
}

std::optional<int> scan_int(std::string_view& text) {
    return scan_number<int>(text);
}

double to_real(std::string_view text) {
    return scan_real(text).value_or(0);
}

int to_int(std::string_view text) {
    return scan_int(text).value_or(0);
}

std::optional<double> parse_real(std::string_view text) {
    const std::optional<double> value = scan_real(text);
    // The scan has moved `text` past the number, so only the remainder is tested: "12.5 " gives
    // 12.5, "12.5m" gives nothing.
    return std::all_of(text.begin(), text.end(), is_white_space) ? value : std::nullopt;
}

std::string upper_case(std::string_view text) {
    std::string capitals{text};
    for (char& character : capitals)
        if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    return capitals;
}

} // namespace qor
