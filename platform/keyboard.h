#pragma once

// The keyboard, from the terminal or from whatever else standard input is, decoded alike. The
// sequences of xterm, tmux and the Linux console become scan codes; DEL is Backspace, LF and
// CR LF are Enter, and a lone Esc is known within 50 ms.

#include <cstdint>
#include <optional>
#include <string>

namespace qor {

/// The scan codes of the keys that type no character. Alt-letter has its letter's scan code.
enum class scan_code : std::uint8_t {
    none = 0,
    shift_tab = 15,
    alt_y = 21,
    f1 = 59, ///< F2 to F9 follow in order
    f10 = 68,
    home = 71,
    up = 72,
    page_up = 73,
    left = 75,
    right = 77,
    end = 79,
    down = 80,
    page_down = 81,
    insert = 82,
    del = 83,
};

struct key_press {
    char character = 0; ///< ASCII, or 0 for a key that has only a scan code
    scan_code scan = scan_code::none;
};

/// Brings the terminal up to date and waits for a key, without echo. None at the end of the input.
std::optional<key_press> read_key_press();

/// A line as the console edits and echoes it, without its line end. None at the end of the input.
/// The screen steps aside meanwhile, so that a prompt printed on the console can be seen.
std::optional<std::string> read_console_line();

} // namespace qor
