/*
 * Ties program variables to form fields. Each binding carries a copy of the current value for
 * editing and a store function that writes a result back, so the variable stays unchanged until
 * store is called. Choices and switches go through choice_field, which translates between a
 * position and the text that the field holds.
 */
#include "support/forms.h"

#include <algorithm>
#include <utility>

namespace qor {
namespace {

constexpr int switch_width = 4;

template <class Value> field_binding bound_to(Value& variable, field_type type, int width) {
    // The store function keeps a reference, so the variable must outlive the binding.
    return {.type = type,
            .width = width,
            .value = variable,
            .store = [&variable](const field_value& value) { variable = std::get<Value>(value); }};
}

} // namespace

field_binding real_field(double& variable, int width, int decimals, field_type type) {
    field_binding binding = bound_to(variable, type, width);
    binding.decimals = decimals;
    return binding;
}

field_binding int_field(std::int16_t& variable, int width, field_type type) {
    return bound_to(variable, type, width);
}

field_binding text_field(std::string& variable, int width) {
    return bound_to(variable, field_type::text, width);
}

field_binding list_field(std::string& variable, field_type type, int width, choice_list choices,
                         int choice_index) {
    field_binding binding = bound_to(variable, type, width);
    binding.choices = std::move(choices);
    binding.choice_index = choice_index;
    return binding;
}

field_binding choice_field(int current, int width, choice_list choices,
                           std::function<void(int)> store) {
    // Positions count from 0 but node 0 is the heading, so position 2 becomes index 3. A position
    // out of range selects the first choice.
    const int index = current >= 0 && current < std::ssize(choices) - 1 ? current + 1 : 1;
    // A list without any choice makes at throw std::out_of_range.
    std::string shown = choices.at(index).value;
    // The lambda needs its own copy of the list, because the original is moved into the binding
    // below.
    auto store_position = [choices, store = std::move(store)](const field_value& value) {
        const auto first = choices.begin() + 1;
        const auto chosen = std::ranges::find(first, choices.end(), std::get<std::string>(value),
                                              &choice_node::value);
        // Equal values give the position of the first, and an unlisted value gives the number of
        // choices.
        store(static_cast<int>(chosen - first));
    };
    return {.type = field_type::cycle,
            .width = width,
            .value = std::move(shown),
            .store = std::move(store_position),
            .choices = std::move(choices),
            .choice_index = index};
}

field_binding switch_field(bool& variable) {
    // The label "ON " is padded to cover "OFF", while the lookup uses the unpadded value.
    return choice_field(variable ? 0 : 1, switch_width,
                        cycle_choices({{"ON ", "ON"}, {"OFF", "OFF"}}),
                        [&variable](int chosen) { variable = chosen == 0; });
}

} // namespace qor
