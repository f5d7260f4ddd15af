/*
 * Writes text, fills and a saved rectangle to video memory, keeping its state in the shared
 * `console`. Window positions pass through `screen_place` to screen places counted from 1, and
 * from there to cell numbers or BIOS coordinates counted from 0. Text goes to `console.position`,
 * not to wherever the BIOS cursor happens to be; `get_text_pos` brings the two together.
 * `detect_video` has to come before drawing and before `set_screen_mode`, as both use the segment
 * it stores.
 */
#include "terrain/console_layer.h"

#include "terrain/run.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace qor {
namespace {

constexpr int colour_text_mode = 3;
constexpr int monochrome_mode = 7;
constexpr int first_unsupported_mode = 13;
constexpr int last_unsupported_mode = 19;

/// By BIOS mode; the columns come from the BIOS.
constexpr std::array<video_info, 8> known_modes{{
    {.rows = 25, .colours = 1, .pages = 8, .kind = 0},
    {.rows = 25, .colours = 16, .pages = 8, .kind = 1},
    {.rows = 25, .colours = 1, .pages = 4, .kind = 2},
    {.rows = 25, .colours = 16, .pages = 4, .kind = 3},
    {.rows = 25, .colours = 4, .pages = 2, .kind = 4},
    {.rows = 25, .colours = 1, .pages = 2, .kind = 4},
    {.rows = 25, .colours = 1, .pages = 1, .kind = 6},
    {.rows = 25, .colours = 1, .pages = 1, .kind = 7},
}};

// Row 1, column 1 is cell 0, and row 25, column 80 is cell 1999.
int cell_number(text_position on_screen) {
    return (on_screen.row - 1) * screen_columns + on_screen.column - 1;
}

text_position screen_place(text_position in_window) {
    return {console.window.top + in_window.row - 1, console.window.left + in_window.column - 1};
}

// The background fills the high four bits and the foreground is merged in below: background 1 with
// foreground 7 gives 0x17.
std::uint8_t text_attribute() {
    const int background =
        console.background >= 1 && console.background <= 8 ? console.background : 0;
    return static_cast<std::uint8_t>(background * 16 | console.foreground);
}

/// Calls `visit(first cell, count)` for each row of the part of `area` that is on the screen.
template <class Visit> void for_each_row(text_window area, Visit visit) {
    const int left = std::max(area.left, 1);
    // Never more than a full row, which lets `fill_rect` take its cells from an array of one row.
    // Columns -2 to 5 become 1 to 5, a count of 5; an area beside the screen gives 0 or less and
    // is not visited.
    const int count = std::min(area.right, screen_columns) - left + 1;
    const int bottom = std::min(area.bottom, screen_rows);
    for (int row = std::max(area.top, 1); row <= bottom && count > 0; ++row)
        visit(cell_number({row, left}), static_cast<std::size_t>(count));
}

// The bounds are inclusive, hence the -1: row 3 with height 4 ends at row 6.
text_window area_at(text_position corner, int width, int height) {
    return {corner.row, corner.column, corner.row + height - 1, corner.column + width - 1};
}

} // namespace

void set_text_window(text_window window) {
    console.previous_window = std::exchange(console.window, window);
    console.position = {};
    bios_set_cursor({window.top, window.left});
}

// In a window at top 5, left 10, position (2, 3) is screen place (6, 12) and BIOS cursor (5, 11).
// The position is not limited to the window.
text_position set_text_pos(text_position position) {
    const auto [row, column] = screen_place(position);
    bios_set_cursor({row - 1, column - 1});
    return std::exchange(console.position, position);
}

text_position set_text_pos_on(int /*page*/, text_position position) {
    return set_text_pos(position);
}

text_position get_text_pos() {
    const auto [row, column] = bios_cursor();
    // The reverse of `set_text_pos`; the 2 makes up for both systems that count from 1. BIOS
    // cursor (5, 11) in a window at (5, 10) gives (2, 3).
    console.position = {row - console.window.top + 2, column - console.window.left + 2};
    return console.position;
}

int set_background(int index) {
    return std::exchange(console.background, index);
}

int set_foreground(int attribute) {
    return std::exchange(console.foreground, attribute);
}

int get_background() {
    return console.background;
}

int get_foreground() {
    return console.foreground;
}

void write_text(std::string_view text) {
    constexpr std::size_t longest_text = 128;
    std::vector<video_cell> cells;
    for (const char character : text.substr(0, longest_text))
        cells.push_back({static_cast<std::uint8_t>(character), text_attribute()});

    const auto [row, column] = console.position;
    screen_write(console.segment, cell_number(screen_place(console.position)), cells);
    // Advances by the cells written, not by the length of the text, which may have been cut.
    set_text_pos({row, column + static_cast<int>(cells.size())});
}

void draw_double_line(text_position start, int last_column) {
    set_text_pos(start);
    // Each `write_text` moves the position one column on, so the loop needs no positioning and
    // ends behind the line. If `last_column` lies before the start, only the cursor moves.
    for (int column = start.column; column <= last_column; ++column)
        write_text("\xCD"); // ═
}

void fill_rect(text_window area, int attribute) {
    std::array<video_cell, screen_columns> blanks;
    blanks.fill({' ', static_cast<std::uint8_t>(attribute)});
    for_each_row(area, [&](int first, std::size_t count) {
        screen_write(console.segment, first, std::span{blanks}.first(count));
    });
}

void save_rect(text_position corner, int width, int height) {
    std::vector<video_cell>& cells = console.saved_cells;
    cells.clear();
    for_each_row(area_at(corner, width, height), [&](int first, std::size_t count) {
        // Grows by one visible row at a time, so the cells are packed without gaps for parts off
        // the screen.
        cells.resize(cells.size() + count);
        screen_read(console.segment, first, std::span{cells}.last(count));
    });
}

// The saved cells carry no shape, so the corner and size must match those given to `save_rect`;
// another width would shift every row after the first. Taking the cells out of `console` means a
// second call has nothing to write.
void restore_rect(text_position corner, int width, int height) {
    const std::vector<video_cell> cells = std::exchange(console.saved_cells, {});
    std::span rest{cells};
    for_each_row(area_at(corner, width, height), [&](int first, std::size_t count) {
        // Once the cells run out, the remaining rows are written with a length of 0.
        const std::span row = rest.first(std::min(count, rest.size()));
        screen_write(console.segment, first, row);
        rest = rest.subspan(row.size());
    });
}

video_info get_video_info() {
    const int mode = bios.video_mode;
    if (mode >= first_unsupported_mode && mode <= last_unsupported_mode)
        fatal_error("Mode not supported yet");
    // Mode 3 gives 25 rows, 16 colours and 4 pages; a mode outside the table leaves these at 0.
    video_info info =
        mode >= 0 && mode < std::ssize(known_modes) ? known_modes[mode] : video_info{};
    info.columns = bios.columns;
    return info;
}

void detect_video() {
    // Only mode 7 has kind 7 in the table, so modes without an entry count as colour.
    const bool monochrome = get_video_info().kind == monochrome_mode;
    console.segment = monochrome ? video_segment::monochrome : video_segment::colour;
}

int set_bios_mode(int mode) {
    // Read before the mode is changed, or the old one would be lost.
    const int previous = bios.video_mode;
    bios_set_mode(mode);
    return previous;
}

void set_screen_mode() {
    if (run.g_switch) return;
    set_bios_mode(console.segment == video_segment::monochrome ? monochrome_mode
                                                               : colour_text_mode);
}

bool select_page(int page) {
    return bios_select_page(page);
}

} // namespace qor
