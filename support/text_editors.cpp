/*
 * Edits a line of text in a screen field and hands back the result. The functions below build a
 * `text_editor` from a place and a starting text, pass it to `run_editor`, and then read its text,
 * with the key that ended the input where they need it. The sign of the field width selects the
 * justification. `edit_string_field` also carries the shared `first_key` flag into the editor and
 * back out, so the flag outlasts a single field.
 */
#include "support/field_editors.h"
#include "support/field_text.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qor {
namespace {

/// Left-justified when the place's width is negative, else right-justified.
class text_editor {
public:
    text_editor(field_place place, std::string_view text, bool first_key_replaces)
        : place_{place}, width_{std::abs(place.width)}, first_key_replaces_{first_key_replaces} {
        // Leaves `changed_` false, so cutting or justifying the starting text does not count as an
        // edit.
        set_text(text);
    }

    const std::string& text() const { return text_; }
    bool changed() const { return changed_; }
    bool first_key_replaces() const { return first_key_replaces_; }

    void show() const {
        // The cursor stands behind the text but never leaves the field: in a width of 8, three
        // characters put it at offset 3, eight at offset 7.
        show_in_field(place_, left_justified(text_, width_));
        set_cursor(place_.row,
                   place_.column + std::min(static_cast<int>(text_.size()), width_ - 1));
    }

    void take(key_code key) {
        if (key == key_backspace) {
            // Backspace keeps the preset and shortens it, so the next character must no longer
            // replace it all.
            first_key_replaces_ = false;
            erase_last();
            changed_ = true;
        } else if (is_printable_key(key)) {
            // Clears the flag as it tests it, so only the first printable key empties the text.
            if (std::exchange(first_key_replaces_, false)) set_text("");
            if (append(static_cast<char>(key)))
                changed_ = true;
            else
                beep();
        }
    }

private:
    bool is_right_justified() const { return place_.width > 0; }

    void set_text(std::string_view text) {
        text_ = is_right_justified() ? right_justified(text, width_) : text.substr(0, width_);
    }

    bool append(char character) {
        if (is_right_justified()) return !shift_in_right(text_, character, false);
        if (std::ssize(text_) == width_) return false;
        text_ += character;
        return true;
    }

    void erase_last() {
        if (is_right_justified())
            shift_out_right(text_);
        else if (!text_.empty())
            text_.pop_back();
    }

    field_place place_;
    int width_;
    bool first_key_replaces_;
    std::string text_;
    bool changed_ = false;
};

} // namespace

key_code edit_string_field(field_place place, std::string& value) {
    text_editor editor{place, value, first_key.fraction_part};
    const key_code key = run_editor(editor);
    first_key.fraction_part = editor.first_key_replaces();
    // A value too long for its field is kept whole unless the user edits it: 12 characters in a
    // width of 8 stay 12. Without this test, merely passing through the field would cut it.
    const bool shown_cut = std::ssize(value) > std::abs(place.width);
    if (editor.changed() || !shown_cut) value = editor.text();
    return key;
}

typed_answer read_answer(field_place place, std::string_view preset) {
    typed_answer given{.text = std::string{preset}};
    // Makes the first printable key replace the preset. `edit_string_field` reads the flag, so it
    // must be set before the call.
    first_key = {.whole_part = true, .fraction_part = true};
    given.escaped = edit_string_field(place, given.text) == key_escape;
    return given;
}

// Looks at the first character alone, so an empty answer or one with a leading blank is not a yes.
bool is_yes(std::string_view answer) {
    return answer.starts_with('y') || answer.starts_with('Y');
}

std::string read_line(field_place place) {
    // Turns the caller's positive width into the negative one that means left-justified; `place`
    // is a copy.
    place.width = -place.width;
    text_editor editor{place, "", false};
    run_editor(editor, [](key_code key) { return key == key_enter || is_command_key(key); });
    return editor.text();
}

typed_answer read_line_answer(field_place place) {
    place.width = -place.width;
    text_editor editor{place, "", false};
    const key_code end = run_editor(editor, [](key_code key) {
        return key == key_enter || key == key_escape || is_command_key(key);
    });
    return {.text = editor.text(), .escaped = end == key_escape};
}

std::string read_labelled_line(field_place place, std::string_view label, colour label_attribute) {
    put_text(place.row, place.column, label, label_attribute);
    // The field starts right behind the label: a label of 6 characters at column 10 puts it at
    // column 16.
    place.column += static_cast<int>(label.size());
    return read_line(place);
}

} // namespace qor
