#pragma once

// Telling the user of a problem, and the two ends of a run that write the control file.

#include "support/keys.h"

#include <optional>
#include <string>
#include <string_view>

namespace qor {

enum class key_prompt { shown, hidden };

/// Shows `text` in a pop-up window, or on the console before the screen is started, and waits for
/// a key. Returns that key, or none at the end of the input.
std::optional<key_code> message_window(std::string_view text, key_prompt prompt);

/// Only draws that window. What 22 rows cannot hold of the text is left out.
void draw_message(std::string_view text, key_prompt prompt);

/// `message_window` with its prompt.
void message(std::string_view text);

/// `text` as one line, with a blank for each control character: a message may quote any file.
std::string plain_line(std::string_view text);

/// Prints a warning on the console and waits for a key.
std::optional<key_code> console_warning(std::string_view text);

enum class box_wait { silently, with_prompt, not_at_all };
enum class box_place { bottom_rows, own_window };

/// A message in fixed colours that saves nothing, for when the message window cannot be trusted.
std::optional<key_code> error_box(std::string_view text, box_wait wait, box_place place);

/// Writes `code` and `text` into the control file, restores the screen and exits with code 1.
[[noreturn]] void abort_run(std::string_view code, std::string_view text);

/// The report for an `out_of_memory_message` in this library: shows `text` and aborts the run.
[[noreturn]] inline void abort_out_of_memory(std::string_view text) {
    message(text);
    abort_run("1 ", "Out of memory.");
}

/// Says "Program aborted.", notes the abort in the control file and exits with code 0.
[[noreturn]] void on_ctrl_c();
void install_ctrl_c();

std::string concat5(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                    std::string_view e);

} // namespace qor
