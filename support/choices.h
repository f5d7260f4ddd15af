#pragma once

// The lists from which cycle fields and pick lists take their values.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

struct choice_node {
    std::string label; ///< what is shown
    std::string value; ///< what is stored
};

/// The first node is no choice: its label is the list's specification text. That is "count
/// initial\n" for a cycle field, and for a pick list "top left count initial", the colours of
/// title, fill, items and frame, and the title.
using choice_list = std::vector<choice_node>;

void add_choice(choice_list& choices, std::string_view label, std::string_view value);

/// The list of a cycle field that starts at its first choice.
choice_list cycle_choices(std::initializer_list<choice_node> choices);

} // namespace qor
