#pragma once

// What the field editors and the forms share.

#include "support/field_editors.h"
#include "support/screen.h"

#include <string>
#include <string_view>

namespace qor {

/// `text` padded to `width` characters, or cut to them at its end.
std::string left_justified(std::string_view text, int width);
std::string right_justified(std::string_view text, int width);

/// A number's text, right-justified but never cut, since a part of it would be another number.
std::string padded_number(std::string_view text, int width);

std::string real_text(double value, int decimals);

void show_in_field(field_place place, std::string_view text);

/// The keys that type no character: the cursor and function keys, Tab and the Alt keys.
constexpr bool is_command_key(key_code key) {
    return key > '~';
}

constexpr bool ends_edit(key_code key) {
    return key == key_enter || key == key_escape || key == key_ctrl_d || is_command_key(key);
}

/// The loop of every editor: shows it and hands it each key, until one that `ends` the edit.
/// Returns that key, with the cursor hidden.
template <class Editor> key_code run_editor(Editor& editor, bool (*ends)(key_code) = ends_edit) {
    for (;;) {
        editor.show();
        const key_code key = read_key();
        if (ends(key)) {
            hide_cursor();
            return key;
        }
        editor.take(key);
    }
}

} // namespace qor
