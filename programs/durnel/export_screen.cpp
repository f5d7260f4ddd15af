/*
 * Draws the window of the export and its progress, and asks which points are wanted. The texts
 * have fixed places, and the question and the final count share row 4, so the question is cleared
 * before it returns.
 */
#include "programs/durnel/export_screen.h"

#include "platform/text.h"
#include "support/field_editors.h"
#include "support/keys.h"
#include "support/screen.h"
#include "terrain/point_names.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <cinttypes>
#include <vector>

namespace qor {

void draw_export_window(std::string_view project) {
    const std::string title =
        formatted("Export Points to TIN  |  QOR DTM Version %s       Project: %s", suite_version,
                  std::string{project}.c_str());
    load_program_colours();
    draw_window(whole_screen, title, main_window_colours());
}

// No value and an empty set differ: without a value the export takes every name, with an empty set
// it stops before the first record. Esc or any answer but yes gives no value.
std::optional<point_name_set> ask_point_ranges() {
    std::optional<point_name_set> wanted;
    show_label(4, 5, "Write out a range of point numbers <No>: ");
    const typed_answer answer = read_line_answer({4, 46, 3, edit_colour});
    if (!answer.escaped && is_yes(answer.text)) {
        show_label(6, 4, " Point numbers: ");
        const std::vector<std::string> names = point_names(read_line({6, 22, 55, edit_colour}));
        wanted.emplace(names.begin(), names.end());
    }
    fill_area({4, 5, 6, 77}, label_colour);
    return wanted;
}

void show_record_label() {
    show_label(2, 5, "Processing record #: ");
}

// The label ends in column 25 and is drawn once, so just the number after it is overwritten.
void show_record_count(std::int64_t count) {
    show_value(2, 26, formatted("%6" PRId64, count));
}

void show_written_count(std::int64_t count) {
    show_label(4, 5,
               "Number of valid records written to T.I.N. points file: " + std::to_string(count));
}

void wait_for_user() {
    show_label(7, 5, "Press any key to continue ...");
    wait_for_key();
}

} // namespace qor
