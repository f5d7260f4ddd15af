/*
 * Checks text output through a window on the screen, the saving of a rectangle and the choice of
 * video mode. Text positions count from 1 within the window, while the BIOS cursor and the
 * screen's rows count from 0. Colours, window and mode persist between calls, so later
 * expectations build on earlier calls in the same test.
 */
#include "terrain/console_layer.h"

#include "terrain/run.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

using console_layer = project_test;

TEST_F(console_layer, writes_relative_to_its_window) {
    detect_video();
    set_text_window({5, 10, 20, 70});
    EXPECT_EQ(get_text_pos(), (text_position{2, 2}));
    EXPECT_EQ(set_text_pos({1, 1}), (text_position{2, 2}));
    EXPECT_EQ(bios_cursor(), (screen_position{4, 9}));

    set_foreground(0x0E);
    set_background(1);
    write_text("ab");
    // Background 9 gives 0 and not 9 & 7 = 1, so the c has attribute 0x0E.
    EXPECT_EQ(set_background(9), 1);
    write_text("c");
    EXPECT_EQ(get_text_pos(), (text_position{1, 4}));
    EXPECT_EQ(screen_row(4), "         abc");
    EXPECT_EQ(screen_attribute(4, 10), 0x1E);
    EXPECT_EQ(screen_attribute(4, 11), 0x0E);

    // The 5 is the last column, not a length: columns 3 to 5 make three cells.
    draw_double_line({2, 3}, 5);
    EXPECT_EQ(screen_row(5), "           ═══");

    set_text_window({});
    set_text_pos_on(3, {25, 79});
    write_text(std::string(500, 'x'));
    EXPECT_EQ(screen_row(24), std::string(78, ' ') + "xx");
    EXPECT_EQ(set_text_pos({}), (text_position{25, 79 + 128}));
}

TEST_F(console_layer, restores_a_saved_rectangle_once) {
    for (const int row : {1, 2}) {
        set_text_pos({row, 1});
        write_text("12345");
    }
    save_rect({1, 2}, 3, 2);
    fill_rect({-5, 2, 1, 200}, 0x70);
    EXPECT_EQ(screen_row(0), "1");
    EXPECT_EQ(screen_row(1), "12345");
    EXPECT_EQ(screen_attribute(0, 79), 0x70);

    // Three columns from column 2 come back, so the 5 stays lost. That uses up the saved copy, and
    // the second call draws nothing.
    restore_rect({1, 2}, 3, 9);
    restore_rect({3, 2}, 3, 2);
    EXPECT_EQ(screen_row(0), "1234");
    EXPECT_EQ(screen_row(2), "");
}

TEST_F(console_layer, follows_the_video_mode) {
    EXPECT_EQ(get_video_info(), (video_info{80, 25, 16, 4, 3}));
    EXPECT_EQ(set_bios_mode(7), 3);
    detect_video();
    write_text("m");
    std::array<video_cell, 1> cell;
    screen_read(video_segment::monochrome, 0, cell);
    EXPECT_EQ(cell[0].character, 'm');

    bios.video_mode = 12;
    EXPECT_EQ(get_video_info(), (video_info{.columns = 80}));
    run.g_switch = true;
    set_screen_mode();
    EXPECT_EQ(bios.video_mode, 12);
    // Without the switch the mode goes back to 7, not to the 3 that the test began with.
    run.g_switch = false;
    set_screen_mode();
    EXPECT_EQ(bios.video_mode, 7);

    bios.video_mode = 13;
    EXPECT_EXIT(get_video_info(), testing::ExitedWithCode(1), "Mode not supported yet");
}

} // namespace
} // namespace qor::test
