#pragma once

// The editors behind the fields of a form, and line input outside forms. Each editor changes its
// value in place, also when it is left with Esc, and returns the key that ended it.

#include "support/choices.h"
#include "support/colours.h"
#include "support/keys.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

/// While set, the next key typed replaces what the field shows. The editors clear them.
struct first_key_switches {
    bool whole_part = false;    ///< an integer, or a real's part before the point
    bool fraction_part = false; ///< a text, or a real's part behind the point
};
inline first_key_switches first_key;

/// The cells in which a value is edited.
struct field_place {
    int row = 0;
    int column = 0;
    int width = 0;
    colour attribute = 0;
};

enum class value_sign { positive, any };

/// The value becomes what was edited, so it is rounded to `decimals` also when nothing is typed.
key_code edit_real_field(field_place place, double& value, int decimals, value_sign sign);
/// A digit that would take the value beyond 16 bits is refused.
key_code edit_int_field(field_place place, std::int16_t& value, value_sign sign);
/// One digit from 0 to 4.
key_code edit_digit_field(field_place place, std::int16_t& value);
/// Left-justified when the width is negative, else right-justified. A text that is longer than
/// the field is shown cut, and stays whole unless something is typed.
key_code edit_string_field(field_place place, std::string& value);

/// Runs the real editor until `check` accepts the value's text.
key_code edit_angle_field(field_place place, double& value, int decimals, value_sign sign,
                          bool (*check)(std::string_view text));

/// `index` is the current choice, from 1; 0 starts at the list's initial one.
key_code edit_cycle_choice(field_place place, std::string& value, const choice_list& choices,
                           int& index);
key_code edit_pick_list(field_place place, std::string& value, const choice_list& choices,
                        int& index);

/// The answer to a question: `preset`, which the first key replaces, edited as a text field.
struct typed_answer {
    std::string text;
    bool escaped = false; ///< Esc ended it, which at a question of yes or no means no
};
typed_answer read_answer(field_place place, std::string_view preset);

/// Whether an answer begins with y or Y.
bool is_yes(std::string_view answer);

/// A free line, ended by Enter or a key without a character. Here a positive width is
/// left-justified and a negative one right-justified.
std::string read_line(field_place place);
/// The same line as the answer to a question, which Esc ends too.
typed_answer read_line_answer(field_place place);
/// Writes the label at the place and reads behind it.
std::string read_labelled_line(field_place place, std::string_view label, colour label_attribute);

/// Enters a character at the end of a right-justified text; with `replace_zero` a lone 0 makes
/// way for it. Returns true, changing nothing, when the text is full.
bool shift_in_right(std::string& text, char character, bool replace_zero);
/// Drops the last character of a right-justified text.
void shift_out_right(std::string& text);
/// The length of a fraction without its trailing zeros.
int significant_digits(std::string_view fraction);

} // namespace qor
