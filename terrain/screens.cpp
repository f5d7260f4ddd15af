/*
 * Draws the parts that the programs' screens have in common and asks the questions that interrupt
 * them. The colours are copied out of the screen configuration first, by show_title or
 * load_program_colours, and labels, values and forms then take them from those copies.
 * shown_status mirrors the status line, so whatever draws over or blanks that line must keep the
 * two in step.
 */
#include "terrain/screens.h"

#include "platform/console.h"
#include "platform/text.h"
#include "support/field_editors.h"
#include "support/messages.h"
#include "terrain/run.h"

namespace qor {
namespace {

constexpr screen_area status_line{23, 1, 23, 78};
constexpr int status_column = 2;

/// As much of `text` as fits from `column` to `last_column`.
std::string_view cut_to_fit(std::string_view text, int column, int last_column) {
    // Both columns are counted: from 2 to 78 leaves 77 characters. last_column must not lie more
    // than one before column, since a negative count turns into a huge one and cuts nothing.
    return text.substr(0, last_column - column + 1);
}

} // namespace

void init_screen() {
    start_screen();
    install_ctrl_c();
}

void load_program_colours() {
    load_screen_config();
    label_colour = screen_colours.window;
    value_colour = screen_colours.value;
    edit_colour = screen_colours.edit;
}

void show_title(std::string_view title) {
    load_program_colours();
    // The title is copied because %s needs a terminated string, which a view does not promise.
    draw_window(whole_screen,
                formatted(" %s  |  QOR DTM Version %s  |  Project: %s ", std::string{title}.c_str(),
                          suite_version, run.project_name.c_str()),
                main_window_colours());
    // The window has covered the status line, so a text shown before must be drawn again when it
    // is next asked for.
    shown_status.clear();
    hide_cursor();
}

void show_labels(std::span<const screen_text> labels) {
    for (const screen_text& label : labels)
        show_label(label.row, label.column, label.text);
}

void show_label(int row, int column, std::string_view text) {
    put_text(row, column, text, label_colour);
}

void show_value(int row, int column, std::string_view text) {
    put_text(row, column, text, value_colour);
}

form_colours main_form_colours() {
    return {.label = label_colour, .edit = edit_colour, .display = value_colour};
}

void run_form_or_abort(std::span<const form_row> rows) {
    if (run_form(rows, main_form_colours()) == key_escape) fatal_error("User abort");
}

void show_status(std::string_view text) {
    if (text == shown_status) return;
    shown_status = text;
    show_value(status_line.top, status_column, cut_to_fit(text, status_column, status_line.right));
}

void clear_status() {
    shown_status.clear();
    fill_area(status_line, value_colour);
}

void hold_status(std::string_view text) {
    const std::string line = plain_line(text);
    // show_status does not erase, so the tail of a longer text would stay behind this one.
    clear_status();
    show_status(line);
    report_unwatched(line);
    wait_seconds(3);
    clear_status();
}

void warn(std::string_view text) {
    message(std::string{"WARNING: "}.append(text));
}

bool ask_continue(std::string_view text) {
    constexpr screen_area box{13, 1, 18, 78};
    constexpr int text_column = 5;
    const std::string line = plain_line(text);
    report_unwatched(line);

    const saved_window covered{box};
    draw_box(box, " WARNING! ", message_window_colours());
    put_text(15, text_column, cut_to_fit(line, text_column, box.right - 1), screen_colours.message);
    put_text(17, text_column, "Do you want to continue: ", screen_colours.message);

    const screen_position cursor = get_cursor();
    const typed_answer given = read_answer({17, 30, -4, screen_colours.message_edit}, "No");
    set_cursor(cursor.row, cursor.column);
    // Esc means no, whatever has been typed by then.
    return !given.escaped && is_yes(given.text);
}

std::string format_real(double value) {
    return formatted("%f", value);
}

std::string format_int(int value) {
    return std::to_string(value);
}

} // namespace qor
