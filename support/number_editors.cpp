/*
 * Edits reals, integers and single digits in place on the screen. Each edit function builds an
 * editor from the value's text and hands it to `run_editor`, which shows it and passes it keys
 * until one ends the edit; the text is then read back into the value. The shared `first_key` flags
 * decide whether the next accepted key replaces the old number or adds to it.
 */
#include "platform/text.h"
#include "support/field_editors.h"
#include "support/field_text.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qor {
namespace {

/// Ends the edit of a real and discards what was typed.
constexpr key_code key_break = 199;

/// An integer, or a real's part before the point: right-justified in its room. It may start out
/// longer than that, and can then only shrink.
class whole_part {
public:
    whole_part(std::string_view text, int room, value_sign sign)
        : text_{padded_number(text, room)}, room_{room}, sign_{sign} {}

    const std::string& text() const { return text_; }

    // A minus sign is taken only where it will stand in front: when the key is about to replace
    // the old number, or over a lone zero.
    bool accepts(key_code key) const {
        if (key != '-') return is_digit_key(key);
        return sign_ == value_sign::any && (first_key.whole_part || is_lone_zero());
    }

    void clear() { text_.assign(room_, ' '); }

    /// False, after a beep, when there is no room.
    bool append(key_code key) {
        // In a room of one cell the sign must not take the place of the only digit.
        if (text_ == "-") {
            text_ += static_cast<char>(key);
            return true;
        }
        // In a room of one cell "0" has no blank before it, so shifting in would find it full.
        // Clearing it lets the digit take its place.
        if (text_ == "0") clear();
        const bool full = shift_in_right(text_, static_cast<char>(key), true);
        if (full) beep();
        return !full;
    }

    void erase_last() {
        // A text longer than its room drops its last character and gets shorter: "12345" in a room
        // of 3 becomes "1234". Otherwise the digits move right, and "   7" ends as "   0", never
        // as blanks only.
        if (std::ssize(text_) > room_)
            text_.pop_back();
        else
            shift_out_right(text_);
        if (text_.ends_with(' ')) text_.back() = '0';
    }

private:
    bool is_lone_zero() const { return text_ == right_justified("0", room_); }

    std::string text_;
    int room_;
    value_sign sign_;
};

/// Where a number is shown. One that is wider than its field runs on behind it, and gives those
/// cells back to the window when it shrinks.
struct number_cells {
    field_place place;
    int used = 0;

    void show(std::string_view number) {
        const std::string text = padded_number(number, place.width);
        // The old cells are cleared before the new text is drawn. In a width of 4, "12345" uses
        // five cells, and when it shrinks to "1234" the fifth gets the window's colour back.
        fill_area({place.row, place.column, place.row, place.column + used - 1},
                  screen_colours.window);
        show_in_field(place, text);
        used = static_cast<int>(text.size());
    }

    void put_cursor(int cell) const {
        // Behind a full fraction the cursor would stand past the number: for "1.50" it asks for
        // cell 4 and gets 3, the last one.
        set_cursor(place.row, place.column + std::min(cell, used - 1));
    }
};

struct integer_editor {
    number_cells cells;
    whole_part digits;

    void show() {
        cells.show(digits.text());
        cells.put_cursor(cells.used - 1);
    }

    void take(key_code key) {
        if (key == key_backspace) {
            first_key.whole_part = false;
            digits.erase_last();
        } else if (digits.accepts(key)) {
            // A refused key does not get this far, so it leaves the old number waiting to be
            // replaced.
            if (std::exchange(first_key.whole_part, false)) digits.clear();
            // In a width of 5, an 8 typed after 3276 gives 32768, which does not fit 16 bits, so
            // it is taken back and 3276 remains.
            if (digits.append(key) && !std::in_range<std::int16_t>(to_int(digits.text()))) {
                digits.erase_last();
                beep();
            }
        }
    }
};

class real_editor {
public:
    // `text` must have exactly `decimals` digits behind its point: "12.50" with 2 splits into "12"
    // and "50". With no decimals there is no point, and all of it is the whole part.
    real_editor(number_cells& cells, std::string_view text, int decimals, value_sign sign)
        : cells_{cells}, whole_{text.substr(0, text.find('.')), whole_room(cells.place, decimals),
                                sign},
          fraction_{text.substr(text.size() - decimals)} {}

    std::string text() const {
        return fraction_.empty() ? whole_.text() : whole_.text() + '.' + fraction_;
    }

    void show() const {
        cells_.show(text());
        const int point = static_cast<int>(whole_.text().size());
        cells_.put_cursor(in_fraction_ ? point + 1 + fraction_cursor_ : point - 1);
    }

    void take(key_code key) {
        if (key == '.') {
            in_fraction_ = !in_fraction_;
            // The cursor goes behind the last decimal that counts: in "50" it stands at 1, so the
            // next digit overwrites the zero.
            fraction_cursor_ = significant_digits(fraction_);
        } else if (key == key_backspace) {
            first_key = {};
            erase_last();
        } else if (in_fraction_ ? is_digit_key(key) : whole_.accepts(key)) {
            make_way_for_first_key();
            if (in_fraction_)
                append_decimal(key);
            else
                whole_.append(key);
        }
    }

private:
    static int whole_room(field_place place, int decimals) {
        // A width of 8 with 2 decimals leaves 5 cells before the point, and there is always at
        // least one.
        return std::max(decimals > 0 ? place.width - decimals - 1 : place.width, 1);
    }

    // The first digit replaces both parts, wherever it is typed: 7 over 12.50 gives 7.00, and a
    // point followed by 5 gives .50. The cursor goes back to 0 because the point may have put it
    // behind the old decimals.
    void make_way_for_first_key() {
        if (std::exchange(first_key.whole_part, false)) whole_.clear();
        if (std::exchange(first_key.fraction_part, false)) {
            std::ranges::fill(fraction_, '0');
            fraction_cursor_ = 0;
        }
    }

    void append_decimal(key_code key) {
        // The fraction keeps its length, so digits overwrite zeros and a full one refuses more.
        if (fraction_cursor_ == std::ssize(fraction_))
            beep();
        else
            fraction_[fraction_cursor_++] = static_cast<char>(key);
    }

    void erase_last() {
        if (!in_fraction_)
            whole_.erase_last();
        else if (fraction_cursor_ > 0)
            fraction_[--fraction_cursor_] = '0';
    }

    // A reference, so that `edit_real_field` still knows how many cells are in use when it shows
    // the final value.
    number_cells& cells_;
    whole_part whole_;
    std::string fraction_;
    int fraction_cursor_ = 0;
    bool in_fraction_ = false;
};

struct digit_editor {
    field_place place;
    std::string text;

    void show() const {
        show_in_field(place, left_justified(text, place.width));
        set_cursor(place.row, place.column);
    }

    void take(key_code key) {
        // A digit replaces the previous one, and other keys are ignored.
        if (key >= '0' && key <= '4') text = static_cast<char>(key);
        if (key == key_backspace) text.clear();
    }
};

field_place with_cells(field_place place) {
    // The sign of a width is only a flag to the forms, so it is dropped here, and a field has at
    // least one cell.
    place.width = std::max(std::abs(place.width), 1);
    return place;
}

} // namespace

key_code edit_real_field(field_place place, double& value, int decimals, value_sign sign) {
    number_cells cells{with_cells(place)};
    real_editor editor{cells, real_text(value, decimals), decimals, sign};
    const key_code key = run_editor(editor);
    if (key != key_break) {
        const double typed = to_real(editor.text());
        value = typed == 0 ? 0 : typed; // a lone minus sign makes no negative zero
    }
    // Shows the value as it now stands, which puts the old number back after `key_break` and
    // tidies an unfinished entry.
    cells.show(real_text(value, decimals));
    return key;
}

key_code edit_int_field(field_place place, std::int16_t& value, value_sign sign) {
    place = with_cells(place);
    integer_editor editor{{place}, {std::to_string(value), place.width, sign}};
    const key_code key = run_editor(editor);
    // The cast loses nothing, since `take` withdraws any digit that leaves the 16-bit range.
    value = static_cast<std::int16_t>(to_int(editor.digits.text()));
    return key;
}

key_code edit_digit_field(field_place place, std::int16_t& value) {
    digit_editor editor{with_cells(place), std::to_string(value)};
    // Ctrl-D does not end this edit; it goes to `take`, which ignores it.
    const key_code key =
        run_editor(editor, [](key_code k) { return ends_edit(k) && k != key_ctrl_d; });
    value = static_cast<std::int16_t>(to_int(editor.text));
    return key;
}

key_code edit_angle_field(field_place place, double& value, int decimals, value_sign sign,
                          bool (*check)(std::string_view text)) {
    for (;;) {
        const key_code key = edit_real_field(place, value, decimals, sign);
        // The check sees the value rounded to its decimals, as it is shown. When it fails, editing
        // goes on from what was typed, whichever key was pressed.
        if (check(real_text(value, decimals))) return key;
    }
}

} // namespace qor
