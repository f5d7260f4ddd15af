/*
 * Shows each field on the screen as it is added, then runs the form by moving from field to field
 * until a key ends it. The editors change only the value inside a field's binding, and a variable
 * is reached through `store` when the form is committed. A run empties the form, so it has to be
 * filled again before the next one.
 */
#include "support/forms.h"

#include "platform/memory.h"
#include "support/angles.h"
#include "support/field_editors.h"
#include "support/field_text.h"
#include "support/messages.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace qor {
namespace {

constexpr std::size_t usual_field_count = 16;
constexpr std::string_view cycle_opening = "< ";

/// A form begins with room for its fields.
void form_header(form& fields) {
    const out_of_memory_message no_room{"Out of memory.  Cannot continue.",
                                        [](std::string_view text) {
                                            message(text);
                                            abort_run("0 ", "Out of memory");
                                        }};
    fields.reserve(usual_field_count);
}

void zero_real_out_of_range(field_binding& binding) {
    double* real = std::get_if<double>(&binding.value);
    // A width of 8 with 2 decimals gives a limit of 10 to the 6th, so 1000000 starts as 0 and
    // 999999 stays. The comparison is negated so that a NaN, which compares false with everything,
    // becomes 0 as well.
    const double limit = std::pow(10.0, std::abs(binding.width) - binding.decimals);
    if (real && !(std::abs(*real) < limit)) *real = 0;
}

std::string displayed_text(const field_binding& binding) {
    const int width = std::abs(binding.width);
    if (const auto* real = std::get_if<double>(&binding.value))
        return padded_number(real_text(*real, binding.decimals), width);
    if (const auto* integer = std::get_if<std::int16_t>(&binding.value))
        return padded_number(std::to_string(*integer), width);
    const auto& text = std::get<std::string>(binding.value);
    // Only a text field with a positive width goes to the right; lists and cycles go to the left
    // whatever the sign. Strings are cut to the width here, while the numbers above never are.
    const bool to_the_right = binding.type == field_type::text && binding.width > 0;
    return to_the_right ? right_justified(text, width) : left_justified(text, width);
}

void show_field(const form_field& field) {
    put_text(field.row, field.column, displayed_text(field.binding), field.colours.display);
}

/// Moves the field between its brackets.
void bracket_cycle_field(form_field& field) {
    // At column 10 with a width of 3, the opening takes columns 10 and 11, the value 12 to 14 and
    // the closing bracket 15. The field itself is moved, so that later editing and showing use the
    // inner place.
    put_text(field.row, field.column, cycle_opening, field.colours.display);
    field.column += static_cast<int>(cycle_opening.size());
    put_text(field.row, field.column + std::abs(field.binding.width), ">", field.colours.display);
}

/// A digit is first shown as it is edited, in the field's first cell.
void append_field(form& fields, form_field field) {
    if (field.binding.type == field_type::digit) {
        const std::string digit = std::to_string(std::get<std::int16_t>(field.binding.value));
        put_text(field.row, field.column, digit, field.colours.display);
    } else {
        show_field(field);
    }
    fields.push_back(std::move(field));
}

// Picks the editor by the field's type and returns the key that ended it. The binding must hold
// the alternative that belongs to its type, or std::get throws.
key_code edit_field(form_field& field) {
    field_binding& b = field.binding;
    const field_place place{field.row, field.column, b.width, field.colours.edit};
    // Only real and integer fields take their sign from the width; the angles below take it from
    // their type.
    const value_sign sign_of_width = b.width < 0 ? value_sign::any : value_sign::positive;
    const auto edit_angle = [&](value_sign sign, bool (*check)(std::string_view)) {
        return edit_angle_field(place, std::get<double>(b.value), b.decimals, sign, check);
    };
    switch (b.type) {
    case field_type::real:
        return edit_real_field(place, std::get<double>(b.value), b.decimals, sign_of_width);
    case field_type::integer:
    case field_type::second_integer:
        return edit_int_field(place, std::get<std::int16_t>(b.value), sign_of_width);
    case field_type::digit: return edit_digit_field(place, std::get<std::int16_t>(b.value));
    case field_type::text: return edit_string_field(place, std::get<std::string>(b.value));
    case field_type::angle:
    case field_type::second_angle: return edit_angle(value_sign::any, check_angle);
    case field_type::positive_angle: return edit_angle(value_sign::positive, check_angle);
    case field_type::quadrant_angle: return edit_angle(value_sign::positive, check_quadrant_angle);
    case field_type::bearing: return edit_angle(value_sign::any, check_bearing_angle);
    case field_type::pick_list:
        return edit_pick_list(place, std::get<std::string>(b.value), b.choices, b.choice_index);
    case field_type::cycle:
        return edit_cycle_choice(place, std::get<std::string>(b.value), b.choices, b.choice_index);
    }
    // Every enumerator returns above, so only a value outside the enumeration comes here.
    internal_error();
}

/// How many fields a key moves on: 1, -1 or 0.
int step_of(key_code key) {
    if (key == key_up || key == key_shift_tab || key == key_left) return -1;
    if (key == key_down || key == key_tab || key == key_right || key == key_enter) return 1;
    return 0;
}

/// Whether a field that is edited again, after a key that moves nowhere, goes on where it was
/// instead of letting the next key replace it.
bool resumes_typing(field_type type) {
    return type == field_type::quadrant_angle || type == field_type::bearing;
}

key_code edit_fields(form& fields) {
    const int count = static_cast<int>(fields.size());
    // Adding `count` keeps the index from going negative: from field 0 of 5, a step of -1 gives 4.
    // The form must not be empty, since the remainder would divide by zero. `step` starts at 1 so
    // that the first field counts as newly entered.
    for (int current = 0, step = 1;; current = (current + step + count) % count) {
        form_field& field = fields[current];
        show_help(field.help);
        // `first_key` is shared with the editors, which clear its flags as keys arrive, so it has
        // to be set again before an edit in which typing replaces the old value.
        if (step != 0 || !resumes_typing(field.binding.type))
            first_key = {.whole_part = true, .fraction_part = true};
        const key_code key = edit_field(field);
        // Comes before the key is judged, so that the field is back in its display colour also
        // when the form ends here.
        show_field(field);
        if (key == key_escape || key == key_ctrl_d || key == key_alt_y) return key;
        // Enter ends the form only on its last field, where Down and Tab go round to the first.
        if (key == key_enter && current == count - 1) return key;
        step = step_of(key);
    }
}

} // namespace

void add_field(form& fields, form_field field) {
    if (fields.empty()) form_header(fields);
    const out_of_memory_message no_room{"Out of memory in temp field allocation.",
                                        abort_out_of_memory};
    // The order matters: the value is corrected before it is shown, and the brackets move the
    // field before it is drawn and stored.
    zero_real_out_of_range(field.binding);
    if (field.binding.type == field_type::cycle) bracket_cycle_field(field);
    append_field(fields, std::move(field));
}

void add_labelled_field(form& fields, std::string_view label, form_field field) {
    put_text(field.row, field.column, label, field.colours.label);
    // A label of 13 characters at column 5 puts the field at column 18, and a cycle's value at 20,
    // behind its opening bracket.
    field.column += static_cast<int>(label.size());
    add_field(fields, std::move(field));
}

key_code run_form(form& fields) {
    // An empty form counts as answered with Enter. Ctrl-D and Alt-Y commit like Enter; Esc alone
    // does not.
    const key_code key = fields.empty() ? key_enter : edit_fields(fields);
    if (key != key_escape) commit_form(fields);
    fields.clear();
    return key;
}

void commit_form(const form& fields) {
    // Values are stored in the order of the fields, so the later of two fields on one variable
    // wins. Calling an empty `store` would throw.
    for (const form_field& field : fields)
        field.binding.store(field.binding.value);
}

key_code run_form(std::span<const form_row> rows, form_colours colours) {
    form fields;
    for (const form_row& row : rows) {
        // The binding is copied, so the table keeps its starting values while the copy's `store`
        // still reaches the same variable.
        add_labelled_field(fields, row.label,
                           {row.row, row.column, row.binding, row.help, colours});
    }
    return run_form(fields);
}

void show_help(std::string_view text) {
    const auto& [area, attribute] = help_area;
    const int width = area.right - area.left;
    // A negative width would become a huge count in `substr`, so such an area shows nothing.
    if (text.empty() || width <= 0) return;
    fill_area(area, attribute);
    // Lines break at the width, not between words, and text beyond the last row is dropped.
    for (int row = area.top; row <= area.bottom && !text.empty(); ++row) {
        const std::string_view line = text.substr(0, width);
        put_text(row, area.left, line, attribute);
        text.remove_prefix(line.size());
    }
}

} // namespace qor
