/*
 * Lays text out in the fixed cells of a field, and moves digits in and out at its right end for
 * the number editors.
 */
#include "support/field_text.h"

#include "platform/text.h"

#include <algorithm>

namespace qor {

std::string left_justified(std::string_view text, int width) {
    std::string cells{text};
    cells.resize(width, ' ');
    return cells;
}

std::string right_justified(std::string_view text, int width) {
    const std::string_view shown = text.substr(0, width);
    return std::string(width - shown.size(), ' ').append(shown);
}

// The width grows to the text's own size, so "12345" in a width of 3 comes back whole.
std::string padded_number(std::string_view text, int width) {
    return right_justified(text, std::max(width, static_cast<int>(text.size())));
}

std::string real_text(double value, int decimals) {
    return formatted("%.*f", decimals, value);
}

void show_in_field(field_place place, std::string_view text) {
    put_text(place.row, place.column, text, place.attribute);
}

bool shift_in_right(std::string& text, char character, bool replace_zero) {
    if (!text.starts_with(' ')) return true;
    // With `replace_zero`, a 5 typed onto "   0" gives "   5" instead of "  05".
    const bool lone_zero = text.ends_with('0') && text.find_first_not_of(' ') == text.size() - 1;
    if (!(replace_zero && lone_zero)) std::shift_left(text.begin(), text.end(), 1);
    text.back() = character;
    return false;
}

void shift_out_right(std::string& text) {
    // Inserting before dropping keeps the length, even for an empty string.
    text.insert(0, 1, ' ');
    text.pop_back();
}

// "500" has 1 and "000" has none.
int significant_digits(std::string_view fraction) {
    while (fraction.ends_with('0'))
        fraction.remove_suffix(1);
    return static_cast<int>(fraction.size());
}

} // namespace qor
