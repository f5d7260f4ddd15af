/*
 * Draws text screens and compares whole rows, cell attributes and the cursor position with fixed
 * expectations. A fixture fills the shared project defaults and surface state with known numbers,
 * so that a test changes just the values it is about before it calls a drawing function. Keys are
 * queued before the call that reads them, and error output is captured to be compared too. Rows
 * and columns count from 0.
 */
#include "terrain/screens.h"

#include "terrain/dtm.h"
#include "tests/harness/printed.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class screens : public project_test {
public:
    screens() {
        init_screen();
        show_title("VIEWER");
        // This makes 12 + 60 = 72 characters. Behind an indent of 8 just 70 fit within the frame,
        // so the summary is expected to drop the last two dots and keep its right border.
        defaults.general.description = "Harbour road" + std::string(60, '.');
        // The count of 77 disagrees with the 90 + 10 points of the surface below, so the expected
        // total of 100 shows that the kinds of points are added up.
        dtm.header = {.point_count = 77,
                      .extents = {500000, 4100000, 500120.5, 4100090.25},
                      .min_z = -2.5,
                      .max_z = 130};
        // The mean elevation follows from these as 1250 / (90 + 10) = 12.5. Fault points stay at
        // zero, which is shown as a dash.
        dtm.surface = {.elevation_sum = 1250, .random_points = 90, .contour_points = 10};
        dtm.surface.description = "Existing ground";
    }
};

// Both ends are included, so 0 to 11 gives twelve rows.
std::vector<std::string> screen_rows_from(int first, int last) {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(screen_row(row));
    return rows;
}

TEST_F(screens, the_summary_of_a_surface) {
    show_surface_summary();
    const std::vector<std::string> expected{
        "╒════════════ VIEWER  |  QOR DTM Version 10.30  |  Project: site ══════════════╕",
        "│        Harbour road..........................................................│",
        "│                                                                              │",
        "│    Surface: north      Surface description:  Existing ground                 │",
        "├──────────────────────────────────────────────────────────────────────────────┤",
        "│                                T.I.N. DATA                                   │",
        "│    Min. X: 500000.0000       Random Points: 90       Min. Elev.: -2.5000     │",
        "│    Min. Y: 4100000.0000       Fault Points: -        Max. Elev.: 130.0000    │",
        "│    Max. X: 500120.5000      Contour Points: 10       Mean Elev.: 12.5000     │",
        "│    Max. Y: 4100090.2500              Total: 100                              │",
        "│                                                                              │",
        "├──────────────────────────────────────────────────────────────────────────────┤"};
    EXPECT_THAT(screen_rows_from(0, 11), testing::ElementsAreArray(expected));
    // Column 12 is the blank behind "Min. X:" and column 13 the first digit of the value, so this
    // pair pins where the attribute changes.
    EXPECT_EQ(screen_attribute(6, 12), 0x30);
    EXPECT_EQ(screen_attribute(6, 13), 0x3F);
    // One past the last row, 24, and the last column, 79, so the cursor stands on no cell of the
    // screen.
    EXPECT_EQ(get_cursor(), (screen_position{25, 80}));
}

TEST_F(screens, the_summary_of_an_empty_surface_keeps_its_layout) {
    // An empty header has its minimum at 1e100 and its maximum at -1e100. Written out in full
    // these would burst the row, so the exponent form is expected; the maximum then ends right at
    // the frame.
    dtm.header = {};
    show_surface_summary();
    EXPECT_EQ(screen_row(7),
              "│    Min. Y: 1.0000e+100        Fault Points: -        Max. Elev.: -1.0000e+100│");
}

TEST_F(screens, the_summary_of_two_surfaces) {
    dtm.surface.elevation_sum = 99999;
    // The assignment replaces the whole record, so the description has to be set after it. With no
    // points counted by kind, the expected total is the header's 5.
    second_surface = {"east", {.point_count = 5, .extents = {1, 2, 3, 4}, .min_z = 6, .max_z = 7}};
    second_surface.second_surface_rec.description = "Design";
    show_two_surface_summary();
    const std::vector<std::string> expected{
        "├──────────────────────────────────────┬───────────────────────────────────────┤",
        "│   Surface 1:  north                  │    Surface 2: east                    │",
        "│   Existing ground                    │    Design                             │",
        "│           Min. X: 500000.0000        │            Min. X: 1.0000             │",
        "│           Min. Y: 4100000.0000       │            Min. Y: 2.0000             │",
        "│           Max. X: 500120.5000        │            Max. X: 3.0000             │",
        "│           Max. Y: 4100090.2500       │            Max. Y: 4.0000             │",
        "│    Random Points: 90                 │     Random Points: -                  │",
        "│     Fault Points: -                  │      Fault Points: -                  │",
        "│   Contour Points: 10                 │    Contour Points: -                  │",
        "│            Total: 100                │             Total: 5                  │",
        "│       Min. Elev.: -2.5000            │        Min. Elev.: 6.0000             │",
        "│       Max. Elev.: 130.0000           │        Max. Elev.: 7.0000             │",
        "│       Mean Elev.: -                  │        Mean Elev.:                    │",
        "├──────────────────────────────────────┴───────────────────────────────────────┤"};
    EXPECT_THAT(screen_rows_from(2, 16), testing::ElementsAreArray(expected));
}

TEST_F(screens, the_status_line_is_written_over_until_it_is_cleared) {
    const std::string cleared = screen_row(23);
    show_status("Reading points");
    // The shorter text covers just the first seven letters of "Reading points" and leaves "
    // points" standing.
    show_status("Sorting");
    EXPECT_THAT(screen_row(23), StartsWith("│ Sorting points "));
    // The mark shows whether the cell is written again. It survives, so a status equal to the one
    // already shown is not redrawn.
    show_label(23, 2, "#");
    show_status("Sorting");
    EXPECT_THAT(screen_row(23), StartsWith("│ #orting"));

    // Clearing also forgets the last text; otherwise the same "Sorting" would be skipped and the
    // row would stay blank.
    clear_status();
    show_status("Sorting");
    EXPECT_THAT(screen_row(23), StartsWith("│ Sorting  "));
    EXPECT_EQ(printed_by([] { hold_status(std::string(90, 'w')); }).err,
              std::string(90, 'w') + "\n");
    EXPECT_EQ(screen_row(23), cleared);
}

TEST_F(screens, only_a_yes_goes_on_after_a_warning) {
    const auto before = screen_rows_from(0, 24);
    // Enter alone counts as no, either case of y counts as yes, and Escape cancels a y that was
    // already typed.
    const std::pair<const char*, bool> answers[] = {
        {"\r", false}, {"yes\r", true}, {"Y\r", true}, {"n\r", false}, {"y\x1B", false}};
    for (const auto& [keys, goes_on] : answers) {
        type_keys(keys);
        EXPECT_EQ(ask_continue("Many points"), goes_on) << keys;
        // The question must put back what it covered, whatever the answer was.
        EXPECT_EQ(screen_rows_from(0, 24), before);
    }
    EXPECT_EQ(printed_by([] { warn("steep"); }).err, "WARNING: steep\n");
}

TEST_F(screens, escape_from_a_form_aborts_the_run) {
    bool option = false;
    const form_row rows[] = {{15, 5, "Option: ", switch_field(option)}};
    type_keys("\x1B");
    // The exit happens in a child process, so the test itself lives on and can read the log that
    // the child left in the project.
    EXPECT_EXIT(run_form_or_abort(rows), testing::ExitedWithCode(1), "");
    EXPECT_THAT(read("err.log"), HasSubstr("User abort"));
}

} // namespace
} // namespace qor::test
