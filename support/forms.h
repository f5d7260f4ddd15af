#pragma once

// Data-entry forms. A form is a table of rows, each a label and a field bound to a variable:
//
//     const form_row rows[] = {
//         {15, 5, "   TIN view: ", switch_field(general.tin_view)},
//         {15, 33, "   TIN layer: ", text_field(tin.tin_layer, -30)},
//     };
//     if (run_form(rows, colours) == key_escape) ...
//
// Fields are edited in working copies, which reach the variables unless the form is left with Esc.

#include "platform/layout.h"
#include "support/choices.h"
#include "support/keys.h"
#include "support/screen.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qor {

enum class field_type {
    real,           ///< a negative width allows negative values
    integer,        ///< likewise
    text,           ///< a negative width justifies to the left
    angle,          ///< of either sign
    quadrant_angle, ///< not negative
    positive_angle,
    digit, ///< 0 to 4
    pick_list,
    bearing,
    second_angle,   ///< behaves as `angle`
    second_integer, ///< behaves as `integer`
    cycle,
};

using field_value = std::variant<double, std::int16_t, std::string>;

/// What a field edits and how. The functions below make one for each kind of variable.
struct field_binding {
    field_type type = field_type::real;
    int width = 0;
    int decimals = 0;
    field_value value; ///< the working copy
    std::function<void(const field_value&)> store;
    choice_list choices;
    int choice_index = 0; ///< from 1; 0 starts at the list's initial choice
};

/// `type` may also be one of the angles.
field_binding real_field(double& variable, int width, int decimals,
                         field_type type = field_type::real);
/// `type` may also be `second_integer` or `digit`.
field_binding int_field(std::int16_t& variable, int width, field_type type = field_type::integer);
field_binding text_field(std::string& variable, int width);
/// A `cycle` or `pick_list` field that stores the value of its choice.
field_binding list_field(std::string& variable, field_type type, int width, choice_list choices,
                         int choice_index = 0);
/// A cycle field that starts at choice `current`, from 0, and hands `store` the one chosen.
/// The choices' values must differ. A `current` that is not among them starts at the first.
field_binding choice_field(int current, int width, choice_list choices,
                           std::function<void(int)> store);
/// A cycle of ON and OFF.
field_binding switch_field(bool& variable);

template <std::size_t Size> field_binding text_field(fixed_text<Size>& variable, int width) {
    return {.type = field_type::text,
            .width = width,
            .value = variable.str(),
            .store = [&variable](const field_value& v) { variable = std::get<std::string>(v); }};
}

/// A cycle field for an enumeration, or a bool, whose values are in the order of the choices.
template <class Enum> field_binding choice_field(Enum& variable, int width, choice_list choices) {
    return choice_field(static_cast<int>(variable), width, std::move(choices),
                        [&variable](int chosen) { variable = static_cast<Enum>(chosen); });
}

struct form_colours {
    colour label = 0;
    colour edit = 0;
    colour display = 0;
};

struct form_field {
    int row = 0;
    int column = 0;
    field_binding binding;
    std::string help;
    form_colours colours;
};

using form = std::vector<form_field>;

/// Shows the field's value and appends it. A real too large for its width starts as 0.
void add_field(form& fields, form_field field);
/// Writes the label at the field's place and adds the field behind it.
void add_labelled_field(form& fields, std::string_view label, form_field field);

/// Edits the fields, commits them unless the last key was Esc, and empties the form.
/// Returns that last key.
key_code run_form(form& fields);
void commit_form(const form& fields);

struct form_row {
    int row = 0;
    int column = 0;
    std::string label;
    field_binding binding;
    std::string help;
};

/// Adds a labelled field for each row and runs that form.
key_code run_form(std::span<const form_row> rows, form_colours colours);

/// Where the help texts of fields appear. A program whose fields have some sets it first.
struct help_place {
    screen_area area;
    colour attribute = 0;
};
inline help_place help_area;

/// An empty text leaves the help area as it is.
void show_help(std::string_view text);

} // namespace qor
