#include "programs/olbrick/dialogue.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "support/field_editors.h"

#include <optional>
#include <string>

namespace qor {

void print_line(std::string_view text) {
    console_print(std::string{"\n"}.append(text));
}

answer ask(std::string_view question) {
    print_line(question);
    const std::optional<std::string> line = read_console_line();
    if (!line) return answer::end_of_input;
    return is_yes(*line) ? answer::yes : answer::no;
}

} // namespace qor
