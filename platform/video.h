#pragma once

// Video memory and the BIOS services around it. The memory is always there, so screens can be
// drawn and inspected without a terminal; between `show_video` and `hide_video` it is also shown
// on the terminal, when there is one. However the program ends, the terminal is put back.

#include <cstdint>
#include <span>

namespace qor {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;

struct video_cell {
    std::uint8_t character = ' ';  ///< code page 437
    std::uint8_t attribute = 0x07; ///< background x 16 + foreground

    bool operator==(const video_cell&) const = default;
};

struct screen_position {
    int row = 0;
    int column = 0;

    bool operator==(const screen_position&) const = default;
};

/// Where an adapter's memory lies. A terminal shows whichever was written last.
enum class video_segment : std::uint16_t { none = 0, monochrome = 0xB000, colour = 0xB800 };

/// Copy cells to or from video memory, from cell number `first` (row x 80 + column) on. Cells
/// beyond the screen are left out. A write is cheap: the terminal is sent only what has changed,
/// some thirty times a second.
void screen_write(video_segment segment, int first, std::span<const video_cell> cells);
void screen_read(video_segment segment, int first, std::span<video_cell> cells);

/// Switches the terminal to its alternate screen and back. Either may be called twice.
void show_video();
void hide_video();

/// Blanks the screen and puts the cursor in its corner.
void clear_video();

void ring_bell();

/// What the BIOS knows of the display: a colour adapter in mode 3, unless a test says otherwise.
struct bios_data {
    std::uint16_t equipment_word = 0x20; ///< bits 4 and 5 give the initial video mode
    std::uint8_t adapter_byte = 0;       ///< of an adapter that has its own BIOS
    int video_mode = 3;
    int video_page = 0;
    int columns = screen_columns;
};
inline bios_data bios;

/// A position off the screen hides the cursor.
void bios_set_cursor(screen_position position);
screen_position bios_cursor();

/// Sets the video mode, which clears the screen.
void bios_set_mode(int mode);

/// False for a page that the adapter does not have.
bool bios_select_page(int page);

} // namespace qor
