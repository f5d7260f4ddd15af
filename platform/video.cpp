/*
 * Holds the screen memory of two adapters and the state of the BIOS display services. Writes,
 * cursor moves and clearing change the memory at once and then ask for a refresh, so the terminal
 * follows later. Reads are served from memory alone.
 */
#include "platform/video.h"

#include "platform/terminal.h"

#include <algorithm>
#include <array>

namespace qor {
namespace {

struct {
    picture displayed; ///< holds the memory of the adapter that was written last
    video_segment displayed_segment = video_segment::colour;
    screen_cells other_adapter;
} video;

constexpr std::array forty_column_modes{0, 1, 4, 5, 13, 19};
constexpr std::array pages_of_mode{8, 8, 4, 4, 2, 2};

/// Cuts `cells`, which begin at cell number `first`, to the part that lies on the screen.
template <class Cell> void clip_to_screen(int& first, std::span<Cell>& cells) {
    // With `first` at -3 and ten cells, `from` is 0 and `to` is 7: the first three cells are cut
    // off and `first` becomes 0. A range wholly off the screen gives an empty span.
    constexpr std::int64_t cell_count = screen_rows * screen_columns;
    const std::int64_t from = std::clamp<std::int64_t>(first, 0, cell_count);
    const std::int64_t to = std::clamp<std::int64_t>(first + std::ssize(cells), 0, cell_count);
    cells = from < to ? cells.subspan(from - first, to - from) : std::span<Cell>{};
    first = static_cast<int>(from);
}

} // namespace

void screen_write(video_segment segment, int first, std::span<const video_cell> cells) {
    if (segment == video_segment::none) return;
    if (segment != video.displayed_segment) {
        // Only the cells change places. The cursor stays, and the picture handed to the terminal
        // remains the same object.
        std::swap(video.displayed.cells, video.other_adapter);
        video.displayed_segment = segment;
    }
    clip_to_screen(first, cells);
    std::copy(cells.begin(), cells.end(), video.displayed.cells.begin() + first);
    refresh_terminal_soon();
}

// Reading the other adapter does not bring it to the display. Cells of the caller that lie off the
// screen keep their old contents.
void screen_read(video_segment segment, int first, std::span<video_cell> cells) {
    if (segment == video_segment::none) return;
    const screen_cells& memory =
        segment == video.displayed_segment ? video.displayed.cells : video.other_adapter;
    clip_to_screen(first, cells);
    std::copy_n(memory.begin() + first, cells.size(), cells.begin());
}

void show_video() {
    show_on_terminal(video.displayed);
}

void hide_video() {
    restore_terminal();
}

// Both adapters are blanked, but displayed_segment stays as it was.
void clear_video() {
    video.displayed = {};
    video.other_adapter = {};
    refresh_terminal_soon();
}

void ring_bell() {
    ring_terminal_bell();
}

void bios_set_cursor(screen_position position) {
    video.displayed.cursor = position;
    refresh_terminal_soon();
}

screen_position bios_cursor() {
    return video.displayed.cursor;
}

void bios_set_mode(int mode) {
    const bool narrow = std::count(forty_column_modes.begin(), forty_column_modes.end(), mode) > 0;
    bios.video_mode = mode;
    bios.video_page = 0;
    bios.columns = narrow ? screen_columns / 2 : screen_columns;
    clear_video();
}

bool bios_select_page(int page) {
    const int mode = bios.video_mode;
    // The mode is the index, so mode 3 has pages 0 to 3; a mode outside the table has page 0 only.
    // A refused page leaves the current one selected.
    const int pages = mode >= 0 && mode < std::ssize(pages_of_mode) ? pages_of_mode[mode] : 1;
    if (page < 0 || page >= pages) return false;
    bios.video_page = page;
    return true;
}

} // namespace qor
