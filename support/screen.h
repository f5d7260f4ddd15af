#pragma once

// The 80 x 25 text screen and the stack of what pop-up windows cover. Rows and columns count
// from 0. Whatever falls outside the screen is cut off, and nothing is drawn before `start_screen`.

#include "platform/video.h"
#include "support/colours.h"

#include <cstdint>
#include <string_view>

namespace qor {

/// A rectangle of cells; all four bounds belong to it.
struct screen_area {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};
inline constexpr screen_area whole_screen{0, 0, screen_rows - 1, screen_columns - 1};

/// The three characters of a line, in code page 437.
struct line_style {
    std::uint8_t first;
    std::uint8_t middle;
    std::uint8_t last;
};
inline constexpr line_style single_separator{195, 196, 180}; // ├─┤
inline constexpr line_style double_separator{198, 205, 181}; // ╞═╡
inline constexpr line_style column_separator{194, 179, 193}; // ┬│┴

struct window_colours {
    colour frame;
    colour fill;
    colour title;
};

/// The colours of the main window and of the boxes in it, and those of messages and warnings.
window_colours main_window_colours();
window_colours message_window_colours();

enum class adapter { own_bios_inactive = -2, own_bios = -1, monochrome = 0, colour_text = 1 };
adapter detect_adapter();

/// Chooses the video segment, saves the screen and the cursor, and loads the colours.
/// Starting it again does no harm: one `end_screen` undoes it all.
void start_screen();
/// Puts the screen and the cursor back as they were, whatever windows are still open.
void end_screen();
/// Until this is true, messages go to the console.
bool screen_started();

void put_text(int row, int column, std::string_view text, colour attribute);
/// Writes one character at the cursor, which stays where it is.
void put_char(std::uint8_t character, colour attribute);
void fill_area(screen_area area, colour attribute, char character = ' ');

/// `count` cells to the right.
void draw_hline(int row, int column, line_style style, colour attribute, int count);
/// `length` + 1 cells downward: `length` is the distance of the last one.
void draw_vline(int row, int column, line_style style, colour attribute, int length);

/// A box of single lines. It does not save what it covers.
void draw_box(screen_area area, std::string_view title, window_colours colours);
/// A framed window with the suite's notice on its bottom line. It does not save what it covers.
void draw_window(screen_area area, std::string_view title, window_colours colours, char fill = ' ');

void set_cursor(int row, int column);
screen_position get_cursor();
/// Puts the cursor off the screen.
void hide_cursor();

void beep();

void push_window(screen_area area);
/// Restores the area that was saved last, if there is one.
void pop_window();

/// Saves an area and restores it at the end of the block.
class saved_window {
public:
    explicit saved_window(screen_area area) { push_window(area); }
    saved_window(const saved_window&) = delete;
    saved_window& operator=(const saved_window&) = delete;
    ~saved_window() { pop_window(); }
};

} // namespace qor
