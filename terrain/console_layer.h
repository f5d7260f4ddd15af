#pragma once

// A small console of its own, apart from the screen of support/screen.h: a text window with a
// cursor relative to it, text in one colour, and one saved rectangle. Rows and columns count from
// 1 here, and whatever falls outside the screen is left out.

#include "platform/video.h"

#include <string_view>
#include <vector>

namespace qor {

struct text_position {
    int row = 1;
    int column = 1;

    bool operator==(const text_position&) const = default;
};

/// A rectangle of the screen; all four bounds belong to it.
struct text_window {
    int top = 1;
    int left = 1;
    int bottom = screen_rows;
    int right = screen_columns;
};

/// The console's window, cursor and colours, and the rectangle that was saved.
struct console_state {
    text_window window;
    text_window previous_window;
    text_position position;
    video_segment segment = video_segment::colour; ///< the adapter that `detect_video` found
    int foreground = 0;
    int background = 0;
    std::vector<video_cell> saved_cells;
};
inline console_state console;

/// Makes (1, 1) of the new window the current position.
void set_text_window(text_window window);

/// Moves the cursor within the window and returns the position that was current.
text_position set_text_pos(text_position position);
/// The same: the page is ignored.
text_position set_text_pos_on(int page, text_position position);
/// Where the cursor is within the window. That becomes the current position.
text_position get_text_pos();

/// The setters return what was set before. A background is an index from 1 to 8; any other is
/// black.
int set_background(int index);
int set_foreground(int attribute);
int get_background();
int get_foreground();

/// Writes at most 128 characters at the current position, and moves the cursor behind them.
void write_text(std::string_view text);
/// A double line from `start` to `last_column` of the window.
void draw_double_line(text_position start, int last_column);

/// These three take places on the screen, not in the window.
void fill_rect(text_window area, int attribute);
/// Replaces the rectangle that was saved before.
void save_rect(text_position corner, int width, int height);
/// Puts the saved cells back, as far as they reach, and forgets them.
void restore_rect(text_position corner, int width, int height);

struct video_info {
    int columns = 0;
    int rows = 0;
    int colours = 0;
    int pages = 0;
    int kind = 0;

    bool operator==(const video_info&) const = default;
};

/// Describes the current video mode. Of a mode beyond 7 only the columns are known, and the modes
/// 13 to 19 end the run.
video_info get_video_info();
/// Chooses the video memory that the current mode shows.
void detect_video();
/// Returns the mode that was set before.
int set_bios_mode(int mode);
/// Sets the text mode of the adapter that was detected, unless the run is plotting.
void set_screen_mode();
/// False for a page that the adapter does not have.
[[nodiscard]] bool select_page(int page);

} // namespace qor
