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
    hide_cursor();
    if (no_screens) return;
    for (const int row : {work_area.top - 1, work_area.bottom + 1})
        draw_hline(row, 0, double_separator, screen_colours.frame, screen_columns);
    clear_area(key_area);
    show_keys(20, 32, " Editor Options ");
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

} // namespace qor
