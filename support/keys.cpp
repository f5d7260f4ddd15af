/*
 * Turns key presses into the suite's key codes and keeps the list of hot keys. A typed character
 * is taken first; a key without one is looked up among the movement keys, the function keys and
 * the hot keys, in that order.
 */
#include "support/keys.h"

#include "platform/memory.h"
#include "platform/process.h"
#include "support/messages.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qor {
namespace {

constexpr std::array<std::pair<scan_code, key_code>, 9> movement_keys{{
    {scan_code::up, key_up},
    {scan_code::down, key_down},
    {scan_code::home, key_home},
    {scan_code::end, key_end},
    {scan_code::page_up, key_page_up},
    {scan_code::page_down, key_page_down},
    {scan_code::left, key_left},
    {scan_code::right, key_right},
    {scan_code::shift_tab, key_shift_tab},
}};

constexpr int unnamed_key_offset = 129;

key_code code_of(scan_code scan) {
    for (const auto& [known, code] : movement_keys)
        if (known == scan) return code;
    const int number = static_cast<int>(scan);
    // This relies on both enumerations numbering F1 to F10 without gaps.
    if (scan >= scan_code::f1 && scan <= scan_code::f10)
        return key_f1 + number - static_cast<int>(scan_code::f1);
    const hot_key* hot = find_hot_key(scan);
    // A handler runs while the key is being read, and its result is cut to 8 bits: 300 arrives as
    // 44. Keys resolved above never reach their handler.
    return static_cast<std::uint8_t>(hot ? hot->handler() : number + unnamed_key_offset);
}

} // namespace

std::optional<key_code> wait_for_key() {
    const std::optional<key_press> press = read_key_press();
    if (!press) return std::nullopt;
    if (press->character == '\t') return key_tab;
    // The cast keeps characters from 128 on from turning negative.
    if (press->character != 0) return static_cast<std::uint8_t>(press->character);
    return code_of(press->scan);
}

key_code read_key() {
    const std::optional<key_code> key = wait_for_key();
    if (!key) {
        if (keyboard_end) keyboard_end();
        fail_run("No keyboard input.");
    }
    return *key;
}

bool register_hot_key(scan_code scan, key_code (*handler)()) {
    if (find_hot_key(scan)) return false;
    const out_of_memory_message no_room{"Out of memory, cannot continue.", abort_out_of_memory};
    // A forward_list does not move its elements, so pointers from `find_hot_key` outlast later
    // registrations.
    hot_keys.push_front({scan, handler});
    return true;
}

const hot_key* find_hot_key(scan_code scan) {
    const auto found = std::ranges::find(hot_keys, scan, &hot_key::scan);
    return found == hot_keys.end() ? nullptr : &*found;
}

} // namespace qor
