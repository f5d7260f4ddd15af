/*
 * Reads keys one at a time, echoes the printable ones and rubs out those that a reader's filter
 * rejects. The filter sees single characters, not the line, so callers may get an empty text or
 * one such as "1-2".
 */
#include "terrain/line_readers.h"

#include "platform/console.h"
#include "support/keys.h"

namespace qor {
namespace {

constexpr std::size_t longest_line = 80;
constexpr std::string_view rub_out = "\b \b";

std::string read_filtered_line(bool (*keeps)(key_code)) {
    std::string line;
    // Rejected keys do not count towards the limit.
    while (line.size() < longest_line) {
        const key_code key = read_key();
        if (key == key_enter) break;
        // The check for an empty line guards `pop_back`, which needs a character to remove.
        if (key == key_backspace && !line.empty()) {
            line.pop_back();
            console_print(rub_out);
        } else if (is_printable_key(key)) {
            const char character = static_cast<char>(key);
            console_print({&character, 1});
            if (keeps(key))
                line += character;
            else
                console_print(rub_out);
        }
    }
    console_print("\n");
    return line;
}

} // namespace

std::string read_real_text() {
    return read_filtered_line(
        [](key_code key) { return is_digit_key(key) || key == '-' || key == '.'; });
}

std::string read_int_text() {
    return read_filtered_line([](key_code key) { return is_digit_key(key) || key == '-'; });
}

std::string read_word_text() {
    return read_filtered_line(
        [](key_code key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); });
}

} // namespace qor
