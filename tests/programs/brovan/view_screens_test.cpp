/*
 * Drives the viewer's forms and checks what they store, refuse and show. The view_form tests start
 * from a small surface with interactive defaults; two of them work in a terminal, where each wait
 * for a text has to come before the next keys, and the others hand over all keys at once. Stored
 * defaults are read back to tell an accepted form from an abandoned one. The summary test runs in
 * this process and reads the screen rows directly.
 */
#include "programs/brovan/view_screens.h"
#include "terrain/dtm.h"
#include "terrain/screens.h"
#include "tests/harness/keys.h"
#include "tests/harness/terminal.h"
#include "tests/programs/brovan/brovan_test.h"

namespace qor::test {
namespace {

using testing::HasSubstr;

class view_form : public brovan_test {
public:
    view_form() {
        build_surface(square_grid(3));
        change_defaults([](project_defaults& d) {
            d.general.interactive = true;
            d.tin.range_count = 1;
        });
    }
};

TEST_F(view_form, it_leads_through_both_range_pages_in_a_terminal) {
    choose(view_entity::faces_3d, true, true);
    change_defaults([](project_defaults& d) { d.general.range_view = true; });
    terminal screen;
    screen.start("brovan site north");
    ASSERT_TRUE(screen.shows("Number of ranges:"));
    EXPECT_THAT(screen.rows()[17], HasSubstr("Entity type: < 3D FACES"));
    screen.type("\tmesh");
    // Two steps up from the layer name lead to the number of ranges. Entering 10 there replaces
    // the 1 from the fixture and opens the range pages.
    screen.press({"Up", "Up"});
    screen.type("10\r");

    ASSERT_TRUE(screen.shows("Range 8 Beg:"));
    EXPECT_THAT(screen.rows()[13], HasSubstr("BROVAN Percent Slope Range Defaults"));
    // A page holds eight ranges, so the second has only 9 and 10, and the row below them must be
    // free of an earlier page's text.
    screen.press({"C-d"});
    ASSERT_TRUE(screen.shows("Range 10 Beg:"));
    EXPECT_THAT(screen.rows()[15], HasSubstr("Range  9 Beg:"));
    EXPECT_THAT(screen.rows()[17], testing::Not(HasSubstr("Range")));
    // Typing starts in the begin field of range 9, which is stored at index 8. Layer names are
    // stored in capitals.
    screen.type("-3\r7.5\rsteep");
    screen.press({"C-d"});
    EXPECT_EQ(screen.wait_for_exit(), 0);

    const tin_block stored = stored_defaults().tin;
    EXPECT_EQ(stored.tin_layer.str(), "MESH");
    EXPECT_EQ(stored.range_count, 10);
    EXPECT_EQ(stored.ranges[8].begin, -3);
    EXPECT_EQ(stored.ranges[8].end, 7.5);
    EXPECT_EQ(stored.ranges[8].layer.str(), "STEEP");
}

TEST_F(view_form, a_refused_form_comes_back_under_its_title) {
    change_defaults([](project_defaults& d) { d.tin.range_count = 0; });
    terminal screen;
    screen.start("brovan site north");
    ASSERT_TRUE(screen.shows("Number of ranges:"));
    screen.press({"C-d"});
    ASSERT_TRUE(screen.shows("Invalid number of ranges <0>"));
    // A message waits for a key before the form returns, and so does the abort before the program
    // ends.
    screen.type("x");
    ASSERT_TRUE(screen.shows("Number of ranges:"));
    EXPECT_THAT(screen.rows()[13], HasSubstr("View TIN Defaults"));
    screen.press({"Escape"});
    ASSERT_TRUE(screen.shows("User abort"));
    screen.type("x");
    EXPECT_EQ(screen.wait_for_exit(), 1);
}

TEST_F(view_form, a_bad_value_brings_the_page_back_and_escape_stores_nothing) {
    choose(view_entity::solids_2d, true, true);
    // The sound copy is written back before each case, so that one bad value does not hide the
    // next.
    const std::string sound = read("site.dft");
    const std::pair<void (*)(tin_block&), const char*> cases[] = {
        {[](tin_block& b) { b.tin_layer = "a b"; }, "Invalid layer name <A B>, for the tin."},
        {[](tin_block& b) { b.border_layer = ""; }, "Invalid layer name <>, for the tin border."},
        {[](tin_block& b) { b.vertical_scale = 0; }, "factor.  Must be non-zero."},
        {[](tin_block& b) { b.range_count = 17; }, "ranges <17>, must be between 1 and 16."},
        {[](tin_block& b) { b.ranges[2].layer = "*"; }, "Invalid layer name <*>, for range 3."},
        {[](tin_block& b) { b.ranges[15].layer = ""; }, "Invalid layer name <>, for range 16."}};
    for (const auto& [spoil, complaint] : cases) {
        write("site.dft", sound);
        // Range view with 16 ranges brings both range pages into play, so names on either page can
        // be refused.
        change_defaults([change = spoil](project_defaults& d) {
            d.general.range_view = true;
            d.tin.range_count = 16;
            change(d.tin);
        });
        // This is read after the value has been spoilt: giving up has to keep even the bad
        // defaults byte for byte.
        const std::string before = read("site.dft");
        // Ctrl-D (4) accepts a page and Escape (1b) gives up. The one sequence serves the values
        // refused on the form as well as those on the range pages.
        const run_result result = brovan({}, {.keys = "\x04\x04\x04\x04\x1b\x1b"});
        EXPECT_TRUE(failed_with(result, "User abort"));
        EXPECT_THAT(result.err, HasSubstr(complaint));
        EXPECT_TRUE(read("site.dft") == before);
    }
}

TEST_F(view_form, accepting_it_changes_nothing_and_plotting_skips_it) {
    const std::string before = read("site.dft");
    EXPECT_TRUE(succeeded(brovan({}, {.keys = keys::ctrl_d})));
    EXPECT_TRUE(read("site.dft") == before);
    // With a backslash it is no switch: the form opens as usual and fails for want of keys. /G
    // needs none, although the defaults are interactive.
    EXPECT_TRUE(failed_with(brovan({"\\E"}), "No keyboard input."));
    EXPECT_TRUE(succeeded(brovan({"/G"})));
}

using view_summary = project_test;

TEST_F(view_summary, it_says_what_will_be_drawn) {
    defaults = stored_defaults();
    defaults.tin.entity_type = view_entity::faces_3d;
    defaults.tin.range_type = range_kind::elevation;
    defaults.general.range_view = true;
    // The lowest elevation in the head supplies the base of 98.5 that both scaling lines show.
    dtm.header.min_z = 98.5;
    start_screen();
    fill_area(whole_screen, 7);
    show_view_summary(view_scope::whole_surface);

    const char* scaling =
        "     Vertical scale factor:         1.00  from a base elevation of     98.5000";
    EXPECT_EQ(screen_row(14), "     Producing TIN view of 3D Faces  on elevational range layers.");
    EXPECT_EQ(screen_row(15), scaling);
    EXPECT_EQ(screen_row(16), "     Producing the elevational gradient view.");
    EXPECT_EQ(screen_row(18), "     Producing border view of 3D Faces on layer TIN-BDR");
    EXPECT_EQ(screen_row(19), scaling);
}

} // namespace
} // namespace qor::test
