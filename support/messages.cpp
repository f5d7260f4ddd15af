/*
 * Tells the user of problems, in a window once the screen is started and on the console before
 * that, and prepares the control file for runs that end early. Text for a window is first
 * flattened to one line, while the console keeps its line breaks and tabs. `abort_run` and the
 * interrupt plan write to the same path.
 */
#include "support/messages.h"

#include "platform/console.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "support/directories.h"
#include "support/screen.h"

#include <algorithm>

namespace qor {
namespace {

constexpr std::string_view message_title = "     Error Message Window      ";
constexpr std::string_view key_prompt_text = "Press any key to continue ...";

constexpr int text_columns = screen_columns - 2;
/// The frame and the prompt take the other rows.
constexpr int most_text_rows = screen_rows - 3;

std::string control_path() {
    return concat5(points_dir, "control", "", "", "");
}

bool is_control(char character) {
    return static_cast<unsigned char>(character) < ' ' || character == '\x7F';
}

/// On the console a text may lay itself out, but it may not command the terminal.
std::string console_text(std::string_view text) {
    std::string safe{text};
    std::ranges::replace_if(
        safe, [](char c) { return is_control(c) && c != '\n' && c != '\t'; }, ' ');
    return safe;
}

// Gives the bare character, unlike `wait_for_key`: Tab comes back as 9, a key without a character
// as 0, and no hot key handler runs.
std::optional<key_code> wait_for_character() {
    const std::optional<key_press> key = read_key_press();
    if (!key) return std::nullopt;
    return static_cast<unsigned char>(key->character);
}

std::optional<key_code> console_message(std::string_view text) {
    console_print('\n' + console_text(text) + "\nPress any key to continue... ");
    return wait_for_key();
}

screen_area message_area(std::string_view text) {
    // With 78 columns, 100 characters need 100 / 78 + 1 = 2 rows. On a screen of 25 rows the
    // window then runs from row 10 to row 14: frame, two rows of text, prompt, frame.
    const int rows = std::min(static_cast<int>(text.size() / text_columns) + 1, most_text_rows);
    const int top = screen_rows / 2 - (rows + 2) / 2;
    return {top, whole_screen.left, top + rows + 2, whole_screen.right};
}

} // namespace

std::string plain_line(std::string_view text) {
    std::string line{text};
    std::ranges::replace_if(line, is_control, ' ');
    return line;
}

std::optional<key_code> message_window(std::string_view text, key_prompt prompt) {
    const std::string line = plain_line(text);
    report_unwatched(line);
    // The console gets the original text, not the flattened line, so that its layout survives.
    if (!screen_started()) return console_message(text);

    // Made before anything is drawn, and kept until the key has come, because it holds what the
    // window covers.
    const saved_window covered{message_area(line)};
    if (screen_colours.beep_switch == 1) beep();
    draw_message(line, prompt);
    return wait_for_character();
}

void draw_message(std::string_view text, key_prompt prompt) {
    const screen_area area = message_area(text);
    const int last_text_row = area.bottom - 2;
    draw_window(area, message_title, message_window_colours());

    int row = area.top;
    // The body runs at least once, so an empty text still takes a row, and the prompt goes
    // directly below the last row written.
    do {
        const std::string_view line = text.substr(0, text_columns);
        put_text(++row, 1, line, screen_colours.message);
        text.remove_prefix(line.size());
    } while (!text.empty() && row < last_text_row);
    if (prompt == key_prompt::shown)
        put_text(row + 1, 1, key_prompt_text, screen_colours.message_prompt);
}

void message(std::string_view text) {
    message_window(text, key_prompt::shown);
}

std::optional<key_code> console_warning(std::string_view text) {
    console_print("\n\nWARNING: " + console_text(text) + "\nPress any key to continue ... ");
    return wait_for_character();
}

std::optional<key_code> error_box(std::string_view text, box_wait wait, box_place place) {
    constexpr screen_area own_window{10, 0, 15, 79};
    constexpr screen_area bottom_rows{22, 1, 23, 78};
    const colour plain = colour_on(colour_table.red, colour_table.white);
    const colour title = colour_on(colour_table.white, colour_table.red);
    const bool framed = place == box_place::own_window;

    const std::string line = plain_line(text);
    report_unwatched(line);
    if (framed) draw_window(own_window, message_title, {plain, plain, title});
    beep();
    // The text starts at column 2, one further in than in the message window, and so has one
    // column less. What does not fit is cut, not wrapped.
    put_text(framed ? 12 : 22, 2, line.substr(0, text_columns - 1), plain);
    if (wait == box_wait::with_prompt) put_text(framed ? 14 : 23, 2, key_prompt_text, plain);
    // Without a wait the box stays on the screen and no key is returned.
    if (wait == box_wait::not_at_all) return std::nullopt;

    const std::optional<key_code> key =
        screen_started() ? wait_for_character() : console_message(text);
    // Only the bottom rows are wiped after the key; a box in its own window stays.
    if (!framed) fill_area(bottom_rows, plain);
    return key;
}

void abort_run(std::string_view code, std::string_view text) {
    const std::string path = control_path();
    text_writer control{path};
    // A failure is shown but does not stop the run from ending. The box has to come before
    // `end_screen`, while the screen can still show it.
    if (!control.write(concat5(code, "\n", text, "", "")) || !control.close()) {
        error_box(formatted("Unable to open file <%s> for writing.", path.c_str()),
                  box_wait::with_prompt, box_place::own_window);
    }
    end_screen();
    exit_program(exit_failed);
}

void on_ctrl_c() {
    // Installing the plan first means that there is one to carry out even if none was set before.
    install_ctrl_c();
    carry_out_interrupt_plan();
}

// The path and the text are put together now, not when the interrupt comes, so a later change of
// the directory needs a new call.
void install_ctrl_c() {
    set_interrupt_plan({.console_text = "\nProgram aborted.\n",
                        .file_path = control_path(),
                        .file_text = "-1 \nUser aborted program\n",
                        .exit_code = exit_normal});
}

std::string concat5(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                    std::string_view e) {
    return std::string{a}.append(b).append(c).append(d).append(e);
}

} // namespace qor
