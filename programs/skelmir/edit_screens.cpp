/*
 * Draws the fixed labels of an edit or a trim, writes the running figures beside them and asks
 * before an edit makes a trim final. Labels and figures are tied together only by row numbers and
 * a shared column, so a label cannot move without its figure.
 */
#include "programs/skelmir/edit_screens.h"

#include "platform/console.h"
#include "platform/text.h"
#include "support/field_editors.h"
#include "terrain/screens.h"

namespace qor {
namespace {

// First column behind the longest trim label: 24 characters from column 21 end at 44.
constexpr int value_column = 45;

} // namespace

void show_edit_labels() {
    constexpr screen_text labels[] = {{13, 31, "TIN Edit Utility"},
                                      {15, 25, " Adding Point: "},
                                      {16, 25, "  Adding Line: "},
                                      {17, 25, "Deleting Line: "}};
    show_labels(labels);
}

void show_trim_labels(double trim_diameter) {
    constexpr screen_text labels[] = {{13, 29, "TIN Trimming Utility"},
                                      {15, 30, "Trim Diameter: "},
                                      {16, 21, "Deleting Edge Triangle: "}};
    show_labels(labels);
    show_value(15, value_column, formatted("%.2lf", trim_diameter));
}

void show_counter(counter which, long count) {
    // Row 16 serves both added segments and trimmed triangles, which works because a run shows
    // only one set of labels.
    show_value(static_cast<int>(which), value_column, std::to_string(count));
}

bool ask_to_edit_trimmed_tin() {
    constexpr screen_area box{15, 5, 20, 75};
    constexpr screen_text lines[] = {
        {16, 8, "TIN has been trimmed. If you proceed all previously trimmed edges"},
        {17, 8, "will be removed permanently."},
        {19, 8, "Do you want to proceed: "}};

    const saved_window covered{box};
    draw_box(box, " WARNING! ", message_window_colours());
    for (const auto& [row, column, text] : lines) {
        put_text(row, column, text, screen_colours.message);
        report_unwatched(text);
    }
    const typed_answer given = read_answer({19, 32, -4, screen_colours.message_edit}, "Yes");
    hide_cursor();
    // Esc stops whatever the field holds. Otherwise only the first letter counts: "n" and "nope"
    // stop, "maybe" goes on.
    return !given.escaped && !upper_case(given.text).starts_with('N');
}

} // namespace qor
