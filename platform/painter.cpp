#include "platform/painter.h"

#include "platform/code_page.h"

#include <algorithm>
#include <charconv>

namespace qor {
namespace {

constexpr std::string_view hide_cursor = "\033[?25l";
constexpr std::string_view show_cursor = "\033[?25h";
constexpr std::string_view clear_window = "\033[0m\033[2J";

constexpr int colour_bits = 0x07;
constexpr int bright_bit = 0x08;
constexpr int blink_bit = 0x80;

/// A terminal counts red as 1 and blue as 4; an attribute has them the other way round.
constexpr std::array terminal_colours{0, 4, 2, 6, 1, 5, 3, 7};
constexpr int first_foreground = 30;
constexpr int first_background = 40;
constexpr int first_bright_foreground = 90;

} // namespace

std::string_view painter::paint(const picture& wanted, int rows, int columns) {
    if (known_ && wanted.cursor == shown_.cursor && wanted.cells == shown_.cells) return {};
    rows = std::min(rows, screen_rows);
    columns = std::min(columns, screen_columns);
    length_ = 0;
    pen_.reset();
    colours_.reset();

    put(hide_cursor);
    if (!known_) put(clear_window);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * screen_columns + column;
            if (!known_ || wanted.cells[index] != shown_.cells[index])
                paint_cell({row, column}, wanted.cells[index]);
        }
    }
    const screen_position cursor = wanted.cursor;
    if (cursor.row >= 0 && cursor.row < rows && cursor.column >= 0 && cursor.column < columns) {
        move_to(cursor);
        put(show_cursor);
    }
    shown_ = wanted;
    known_ = true;
    return {output_.data(), length_};
}

void painter::paint_cell(screen_position place, video_cell cell) {
    if (pen_ != place) move_to(place);
    if (colours_ != cell.attribute) set_colours(cell.attribute);
    put(glyph_of(cell.character));
    pen_ = {place.row, place.column + 1};
}

void painter::move_to(screen_position place) {
    put("\033[");
    put(place.row + 1);
    put(";");
    put(place.column + 1);
    put("H");
}

void painter::set_colours(std::uint8_t attribute) {
    const int first = (attribute & bright_bit) != 0 ? first_bright_foreground : first_foreground;
    put((attribute & blink_bit) != 0 ? "\033[0;5;" : "\033[0;");
    put(first + terminal_colours[attribute & colour_bits]);
    put(";");
    put(first_background + terminal_colours[attribute >> 4 & colour_bits]);
    put("m");
    colours_ = attribute;
}

void painter::put(std::string_view text) {
    length_ += text.copy(output_.data() + length_, output_.size() - length_);
}

void painter::put(int number) {
    length_ = std::to_chars(output_.begin() + length_, output_.end(), number).ptr - output_.begin();
}

} // namespace qor
