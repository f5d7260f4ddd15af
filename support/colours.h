#pragma once

// The colour of every screen element, from the colour file qorsys.cfg or computed for the adapter.

#include "platform/layout.h"
#include "platform/video.h"

#include <array>
#include <cstdint>

namespace qor {

/// A cell's attribute: background x 16 + foreground.
using colour = std::uint16_t;

/// What the adapter shows for each colour name.
struct colour_values {
    colour black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, white = 7;
    colour intensity = 8;
    colour blink = 128;
    colour background = 16; ///< the multiplier that makes a colour a background
};
inline colour_values colour_table;

/// The attribute of two colours of the table.
colour colour_on(colour foreground, colour background);

/// Makes every colour of the table but black white, for a monochrome display.
void mono_colours();

/// The colour file.
struct colour_block {
    colour window = 0; ///< the main window's fill, and labels
    colour title = 0;
    colour frame = 0; ///< also separator lines
    colour edit = 0;  ///< the field being edited
    colour value = 0; ///< other fields, and the status line
    colour message = 0;
    colour message_title = 0;
    colour message_frame = 0;
    colour message_edit = 0;
    colour message_prompt = 0;
    std::uint16_t beep_switch = 0; ///< 1: a message window rings the bell
    std::array<colour, 5> unused{};
    spare_bytes<224> spare{};
};

template <class Io> constexpr void transfer(Io& io, colour_block& b) {
    io(b.window, b.title, b.frame, b.edit, b.value, b.message, b.message_title, b.message_frame,
       b.message_edit, b.message_prompt, b.beep_switch, b.unused, b.spare);
}
static_assert(layout_size<colour_block> == 256);

inline colour_block screen_colours;

/// Reads the colour file, or silently computes the defaults when it cannot be read whole.
void load_screen_config();
void default_screen_config();
[[nodiscard]] bool read_screen_config();
[[nodiscard]] bool write_screen_config();

} // namespace qor
