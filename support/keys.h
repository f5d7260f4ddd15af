#pragma once

// Key presses as the suite's own 8-bit codes: a character as typed, except for Tab.

#include "platform/keyboard.h"

#include <forward_list>
#include <optional>

namespace qor {

using key_code = int;

/// Any other key without a character has the code (scan code + 129) modulo 256.
enum key_codes : key_code {
    key_ctrl_d = 4,
    key_backspace = 8,
    key_enter = 13,
    key_escape = 27,
    key_up = 128,
    key_down,
    key_home,
    key_end,
    key_page_up,
    key_page_down,
    key_left,
    key_right,
    key_f1,
    key_f2,
    key_f3,
    key_f4,
    key_f5,
    key_f6,
    key_f7,
    key_f8,
    key_f9,
    key_f10,
    key_alt_y = 150,
    key_tab,
    key_shift_tab,
};

constexpr bool is_printable_key(key_code key) {
    return key >= ' ' && key <= '~';
}
constexpr bool is_digit_key(key_code key) {
    return key >= '0' && key <= '9';
}

/// The key that answers a form, menu or question. At the end of the input no answer can come, and
/// the run fails with "No keyboard input.", unless `keyboard_end` ends it first.
key_code read_key();

/// How a run that no longer fails for want of a key ends at the end of the input: set by a run that
/// has saved its work. It does not return.
inline void (*keyboard_end)() = nullptr;

/// Waits for any key. At the end of the input it returns at once, with none.
std::optional<key_code> wait_for_key();

/// A handler whose result is delivered in place of a key that has no code of its own.
struct hot_key {
    scan_code scan;
    key_code (*handler)();
};

/// The handlers that have been registered, the latest first.
inline std::forward_list<hot_key> hot_keys;

/// False when the key has a handler already, which then stays.
bool register_hot_key(scan_code scan, key_code (*handler)());
const hot_key* find_hot_key(scan_code scan);

} // namespace qor
