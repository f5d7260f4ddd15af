/*
 * Checks that drawing the volume frame replaces the key line that an editor left on the screen,
 * and that the help gives back the row it covered.
 */
#include "programs/ferrow/volume_screen.h"
#include "programs/ferrow/window.h"
#include "support/keys.h"
#include "tests/harness/keys.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::HasSubstr;
using volume_screen = scratch_test;

TEST_F(volume_screen, replaces_the_keys_of_the_editor_and_has_a_help_that_goes_away) {
    start_editor_screen();
    draw_editor_window();
    show_keys(23, 5, "an older key line");
    draw_volume_frame();
    EXPECT_THAT(screen_row(20), HasSubstr("═ Volume Options ═"));
    EXPECT_THAT(screen_row(22), HasSubstr("F2: Add combination   F3: Print totals"));
    EXPECT_THAT(screen_row(23), testing::Not(HasSubstr("older")));

    // The help waits for a key, so its text is read from within that wait: the hot key saves row 3
    // and returns a space, which ends the wait. The string is static because the lambda captures
    // nothing.
    static std::string while_waiting;
    ASSERT_TRUE(register_hot_key(scan_code::insert, []() -> key_code {
        while_waiting = screen_row(3);
        return ' ';
    }));
    const std::string before = screen_row(3);
    type_keys(keys::insert);
    volume_key_help();
    EXPECT_THAT(while_waiting, HasSubstr("F2: Adds a surface combination"));
    EXPECT_EQ(screen_row(3), before);
}

} // namespace
} // namespace qor::test
