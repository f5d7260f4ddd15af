#pragma once

// Turns a picture into escape sequences. It allocates nothing and is safe in a signal.

#include "platform/video.h"

#include <array>
#include <optional>
#include <string_view>

namespace qor {

using screen_cells = std::array<video_cell, screen_rows * screen_columns>;

struct picture {
    screen_cells cells;
    screen_position cursor;
};

/// Remembers what a terminal shows, so as to send it only what differs.
class painter {
public:
    /// The sequences that bring a window of this size up to date, leaving out what does not fit.
    /// They are good until the next call. The terminal must not wrap at the right margin.
    std::string_view paint(const picture& wanted, int rows, int columns);

    /// The terminal may now show anything: the next painting starts afresh.
    void forget() { known_ = false; }

private:
    void paint_cell(screen_position place, video_cell cell);
    void move_to(screen_position place);
    void set_colours(std::uint8_t attribute);
    void put(std::string_view text);
    void put(int number);

    /// A move, a change of colours and a character take no more than this.
    static constexpr std::size_t longest_cell = 24;

    picture shown_;
    bool known_ = false;
    std::optional<screen_position> pen_;
    std::optional<std::uint8_t> colours_;
    std::array<char, longest_cell * screen_rows * screen_columns> output_{};
    std::size_t length_ = 0;
};

} // namespace qor
