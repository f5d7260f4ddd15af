/*
 * Builds choice lists node by node, with the heading first.
 */
#include "support/choices.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "support/messages.h"

namespace qor {

void add_choice(choice_list& choices, std::string_view label, std::string_view value) {
    // Has to exist before the node is built, since the strings and the list may all allocate.
    const out_of_memory_message no_room{"Out of memory.  Cannot continue.", abort_out_of_memory};
    choices.push_back({std::string{label}, std::string{value}});
}

choice_list cycle_choices(std::initializer_list<choice_node> choices) {
    choice_list list;
    // Three choices give the heading "3 1": the count, then the first choice as the initial one.
    add_choice(list, formatted("%zu 1\n", choices.size()), "");
    for (const choice_node& choice : choices)
        add_choice(list, choice.label, choice.value);
    return list;
}

} // namespace qor
