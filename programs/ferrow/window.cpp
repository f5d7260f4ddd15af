#include "programs/ferrow/window.h"

#include "terrain/screens.h"

namespace qor {
namespace {

void show(int row, int column, std::string_view text, colour attribute) {
    if (!no_screens) put_text(row, column, text.substr(0, work_area.right + 1 - column), attribute);
}

} // namespace

void start_editor_screen() {
    init_screen();
    normal_colour = screen_colours.window;
    accent_colour = screen_colours.value;
    key_colour = screen_colours.edit;
}

void draw_editor_window() {
    if (no_screens) return;
    draw_window(whole_screen, " QOR Fault Editor ", main_window_colours());
    draw_editor_frame();
}

void draw_editor_frame() {
    draw_frame(" Editor Options ");
}

void draw_frame(std::string_view caption) {
    hide_cursor();
    if (no_screens) return;
    for (const int row : {work_area.top - 1, work_area.bottom + 1})
        draw_hline(row, 0, double_separator, screen_colours.frame, screen_columns);
    clear_area(key_area);
    const int column = (screen_columns - static_cast<int>(caption.size())) / 2;
    show_keys(work_area.bottom + 1, column, caption);
}

void clear_area(screen_area area) {
    if (!no_screens) fill_area(area, normal_colour);
}

void show_plain(int row, int column, std::string_view text) {
    show(row, column, text, normal_colour);
}

void show_accented(int row, int column, std::string_view text) {
    show(row, column, text, accent_colour);
}

void show_keys(int row, int column, std::string_view text) {
    show(row, column, text, key_colour);
}

bool pause_for_reader(int row, std::string_view prompt) {
    show_accented(row, 5, prompt);
    return wait_for_key().value_or(key_escape) != key_escape;
}

void show_help_window(std::span<const help_line> lines) {
    constexpr screen_area box{2, 14, 20, 68};
    const saved_window covered{box};
    clear_area(box);
    draw_box(box, " QOR Help ", main_window_colours());
    for (const help_line& line : lines) {
        show_accented(line.row, 16, line.key);
        show_plain(line.row, 31, line.effect);
    }
    show_accented(19, 16, "   Press any key to continue ");
    wait_for_key();
}

} // namespace qor
