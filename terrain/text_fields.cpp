#include "terrain/text_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor {
namespace {

/// Whether the line holds nothing but digits and these other characters.
template <class... Characters> bool only_digits_and(std::string_view line, Characters... others) {
    const auto* stranger = std::ranges::find_if_not(
        line, [=](char c) { return (c >= '0' && c <= '9') || ((c == others) || ...); });
    return stranger == line.end() || *stranger == '\n';
}

} // namespace

int count_fields(std::string_view line, char delimiter) {
    int count = 0;
    while (!next_field(line, delimiter).empty())
        ++count;
    return count;
}

std::string_view next_field(std::string_view& rest, char delimiter) {
    rest.remove_prefix(std::min(rest.find_first_not_of(delimiter), rest.size()));
    const auto* end =
        std::ranges::find_if(rest, [=](char c) { return c == delimiter || c == '\n'; });
    const std::string_view field{rest.begin(), end};
    rest.remove_prefix(field.size());
    return field;
}

bool is_numeric_field(std::string_view text, char delimiter) {
    return only_digits_and(text, '.', delimiter);
}

bool is_real_text(std::string_view text) {
    return only_digits_and(text, '.', '-', ' ');
}

bool is_int_text(std::string_view text) {
    return only_digits_and(text, '-', ' ');
}

std::int32_t real_to_long(double value) {
    if (std::isnan(value)) return 0;

    // Six decimals carry a fraction above 0.9999995 into the whole part. That bound is no double,
    // and the nearest one lies above it.
    double whole = std::trunc(value);
    if (std::abs(value - whole) >= 0.9999995) whole += std::copysign(1.0, value);

    using limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<double>(whole, limits::min(), limits::max()));
}

} // namespace qor
