/*
 * Draws text, lines and framed windows as character cells, and puts back what lay beneath them.
 * Every drawing call ends in `paint`, which clips its area and writes it row by row to the video
 * segment held in the shared `screen` state. `start_screen` sets that segment, and `paint`, `save`
 * and `restore` do nothing to the screen without it. Covered areas pass through `save` onto a
 * stack and come back through `restore`, last in, first out, so windows must close in the reverse
 * order of opening. `end_screen` restores the first saved screen and resets the whole state.
 */
#include "support/screen.h"

#include "platform/memory.h"
#include "support/messages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace qor {
namespace {

constexpr std::string_view window_notice = " QOR DTM terrain modelling ";

struct frame_style {
    line_style top;
    line_style bottom;
};
constexpr frame_style box_frame{{218, 196, 191}, {192, 196, 217}};    // ┌─┐ └─┘
constexpr frame_style window_frame{{213, 205, 184}, {212, 205, 190}}; // ╒═╕ ╘═╛
// All three characters are alike because the horizontal lines drawn afterwards supply the corners.
constexpr line_style frame_side{179, 179, 179};                       // │

/// What an area held before something was drawn over it.
struct covered_area {
    // Held already clipped to the screen, with the cells in row order; `restore` relies on both.
    screen_area area;
    std::vector<video_cell> cells;
};

struct screen_state {
    video_segment segment = video_segment::none;
    // Empty until the first start, which is how `end_screen` knows whether there is anything to
    // undo.
    std::optional<covered_area> found_screen;
    screen_position found_cursor;
    std::vector<covered_area> window_stack;
};
screen_state screen;

video_cell cell_of(std::uint8_t character, colour attribute) {
    return {character, static_cast<std::uint8_t>(attribute)};
}

// An area wholly off the screen comes out with crossed bounds: rows 30 to 32 become top 30, bottom
// 24, so loops over its rows never run.
screen_area visible_part(screen_area area) {
    return {std::max(area.top, whole_screen.top), std::max(area.left, whole_screen.left),
            std::min(area.bottom, whole_screen.bottom), std::min(area.right, whole_screen.right)};
}

int width_of(screen_area area) {
    return std::max(area.right - area.left + 1, 0);
}

// Row 24, column 79 gives 24 * 80 + 79 = 1999, the last cell of the screen.
int cell_number(int row, int column) {
    return row * screen_columns + column;
}

/// Writes `cell_at(row, column)` into every cell of `area` that is on the screen, a row at a time.
template <class CellAt> void paint(screen_area area, CellAt cell_at) {
    if (!screen_started()) return;
    const screen_area visible = visible_part(area);
    const int width = width_of(visible);
    std::array<video_cell, screen_columns> cells;
    for (int row = visible.top; row <= visible.bottom && width > 0; ++row) {
        // `cell_at` is called once per visible cell, left to right and top to bottom. `restore`
        // depends on that order.
        for (int i = 0; i < width; ++i)
            cells[i] = cell_at(row, visible.left + i);
        screen_write(screen.segment, cell_number(row, visible.left), std::span{cells}.first(width));
    }
}

std::uint8_t line_character(line_style style, int place, int last_place) {
    // Tested before the last place, so a line of a single cell shows `first`.
    if (place == 0) return style.first;
    return place == last_place ? style.last : style.middle;
}

void put_centred(int row, screen_area area, std::string_view text, colour attribute) {
    const int span = area.right - area.left;
    text = text.substr(0, width_of(area));
    // Across columns 0 to 79, a text of 27 characters starts at (79 - 27) / 2 = 26. A text as wide
    // as the area gives -1 / 2, which rounds to 0, so it still starts at the left bound.
    put_text(row, area.left + (span - static_cast<int>(text.size())) / 2, text, attribute);
}

void draw_framed(screen_area area, std::string_view title, window_colours colours,
                 frame_style style, char fill) {
    // The order matters: the fill would wipe out the frame, the horizontal lines must replace the
    // ends of the sides with corners, and the title goes over the top line.
    fill_area(area, colours.fill, fill);
    draw_vline(area.top, area.left, frame_side, colours.frame, area.bottom - area.top);
    draw_vline(area.top, area.right, frame_side, colours.frame, area.bottom - area.top);
    draw_hline(area.top, area.left, style.top, colours.frame, width_of(area));
    draw_hline(area.bottom, area.left, style.bottom, colours.frame, width_of(area));
    put_centred(area.top, area, title, colours.title);
}

// A message window would have to save what it covers, which is just what has failed.
void end_for_lack_of_memory(std::string_view text) {
    error_box(text, box_wait::with_prompt, box_place::own_window);
    abort_run("0 ", "Out of memory.");
}

out_of_memory_message while_saving() {
    return out_of_memory_message{"Out of memory.  Cannot continue.", end_for_lack_of_memory};
}

covered_area save(screen_area area) {
    covered_area saved{visible_part(area)};
    const int width = width_of(saved.area);
    for (int row = saved.area.top; row <= saved.area.bottom && screen_started(); ++row) {
        saved.cells.resize(saved.cells.size() + width);
        screen_read(screen.segment, cell_number(row, saved.area.left),
                    std::span{saved.cells}.last(width));
    }
    return saved;
}

// Hands out the saved cells one per call of the lambda. This stays in step because clipping an
// already clipped area changes nothing. An area saved before the screen was started has no cells,
// and reading from it would run past the end.
void restore(const covered_area& saved) {
    if (saved.cells.empty()) return;
    paint(saved.area, [next = saved.cells.begin()](int, int) mutable { return *next++; });
}

} // namespace

window_colours main_window_colours() {
    return {screen_colours.frame, screen_colours.window, screen_colours.title};
}

window_colours message_window_colours() {
    return {screen_colours.message_frame, screen_colours.message, screen_colours.message_title};
}

adapter detect_adapter() {
    constexpr unsigned initial_mode_bits = 0x30;
    constexpr unsigned monochrome_mode = 0x30;
    constexpr unsigned inactive_bit = 0x01;

    // Only bits 4 and 5 count: both set means monochrome, one alone means colour text (0x10 or
    // 0x20), and neither leaves the choice to the adapter byte.
    const unsigned initial_mode = bios.equipment_word & initial_mode_bits;
    if (initial_mode == monochrome_mode) return adapter::monochrome;
    if (initial_mode != 0) return adapter::colour_text;
    return (bios.adapter_byte & inactive_bit) != 0 ? adapter::own_bios_inactive : adapter::own_bios;
}

void start_screen() {
    const adapter found = detect_adapter();
    // Must be set before `save` below, which reads no cells while the segment is `none`.
    screen.segment =
        found == adapter::colour_text ? video_segment::colour : video_segment::monochrome;
    colour_table = {};
    if (found == adapter::monochrome || found == adapter::own_bios) mono_colours();

    // A second start skips this, or it would replace the screen found at first with one the
    // program has drawn itself.
    if (!screen.found_screen) {
        const out_of_memory_message no_room = while_saving();
        screen.found_screen = save(whole_screen);
        screen.found_cursor = get_cursor();
    }
    load_screen_config();
    show_video();
}

void end_screen() {
    if (!screen.found_screen) return;
    hide_video();
    // Has to precede the reset of `screen`, since `paint` needs the segment. The reset also drops
    // any windows still on the stack.
    restore(*screen.found_screen);
    bios_set_cursor(screen.found_cursor);
    screen = {};
}

bool screen_started() {
    return screen.segment != video_segment::none;
}

void put_text(int row, int column, std::string_view text, colour attribute) {
    // The right bound is inclusive, so an empty text gives a width of 0 and draws nothing.
    // Indexing from the unclipped `column` keeps the letters in place: at column -2, the third one
    // lands in column 0.
    paint({row, column, row, column + static_cast<int>(text.size()) - 1},
          [&](int, int at) { return cell_of(text[at - column], attribute); });
}

void put_char(std::uint8_t character, colour attribute) {
    const auto [row, column] = get_cursor();
    fill_area({row, column, row, column}, attribute, static_cast<char>(character));
}

void fill_area(screen_area area, colour attribute, char character) {
    paint(area, [&](int, int) { return cell_of(character, attribute); });
}

void draw_hline(int row, int column, line_style style, colour attribute, int count) {
    paint({row, column, row, column + count - 1}, [&](int, int at) {
        return cell_of(line_character(style, at - column, count - 1), attribute);
    });
}

void draw_vline(int row, int column, line_style style, colour attribute, int length) {
    paint({row, column, row + length, column},
          [&](int at, int) { return cell_of(line_character(style, at - row, length), attribute); });
}

void draw_box(screen_area area, std::string_view title, window_colours colours) {
    draw_framed(area, title, colours, box_frame, ' ');
}

void draw_window(screen_area area, std::string_view title, window_colours colours, char fill) {
    draw_framed(area, title, colours, window_frame, fill);
    // Goes over the finished bottom line. In a window narrower than the notice, `put_centred` cuts
    // off its end.
    put_centred(area.bottom, area, window_notice, colours.title);
}

void set_cursor(int row, int column) {
    bios_set_cursor({row, column});
}

screen_position get_cursor() {
    return bios_cursor();
}

void hide_cursor() {
    // One past the last row and column, as both count from 0.
    set_cursor(screen_rows, screen_columns);
}

void beep() {
    ring_bell();
}

void push_window(screen_area area) {
    const out_of_memory_message no_room = while_saving();
    // Adds an entry even when nothing of the area is visible, so that each push still has its own
    // pop.
    screen.window_stack.push_back(save(area));
}

void pop_window() {
    // The stack may have been emptied by `end_screen` while a `saved_window` is still alive; its
    // destructor then ends here.
    if (screen.window_stack.empty()) return;
    restore(screen.window_stack.back());
    screen.window_stack.pop_back();
}

} // namespace qor
