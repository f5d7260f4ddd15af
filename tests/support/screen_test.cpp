/*
 * Draws into the video memory of the test's own process and reads cells, attributes and the cursor
 * back. Start and end bracket the drawing: before the first start the calls tried here have no
 * effect, and the end puts back the screen and cursor that the start found. Positions are row,
 * then column, from 0, and an area gives its top, left, bottom and right, the last two included.
 * Several tests compare whole copies of the screen, so that a stray write shows.
 */
#include "support/screen.h"

#include "tests/harness/project.h"

namespace qor::test {
namespace {

using screen = scratch_test;

constexpr window_colours test_colours{.frame = 0x11, .fill = 0x22, .title = 0x33};

std::vector<video_cell> video_memory(video_segment segment = video_segment::colour) {
    std::vector<video_cell> cells(screen_rows * screen_columns);
    screen_read(segment, 0, cells);
    return cells;
}

TEST_F(screen, draws_nothing_before_it_is_started) {
    const auto before = video_memory();
    put_text(1, 1, "early", 0x17);
    draw_window({2, 2, 9, 40}, "early", test_colours);
    push_window(whole_screen);
    pop_window();
    end_screen();
    EXPECT_FALSE(screen_started());
    EXPECT_EQ(video_memory(), before);
}

TEST_F(screen, follows_the_adapter) {
    const struct {
        bios_data machine;
        adapter found;
        video_segment segment;
        colour window;
    } cases[] = {
        {{.equipment_word = 0x4431}, adapter::monochrome, video_segment::monochrome, 0x70},
        {{.equipment_word = 0x10}, adapter::colour_text, video_segment::colour, 0x30},
        {{0x00, 0x60}, adapter::own_bios, video_segment::monochrome, 0x70},
        {{0x00, 0x61}, adapter::own_bios_inactive, video_segment::monochrome, 0x30},
        {{.equipment_word = 0x20}, adapter::colour_text, video_segment::colour, 0x30},
    };
    // Bits 4 and 5 of the equipment word give the display: 0x4431 has both set, which is
    // monochrome, while 0x10 and 0x20 are colour.
    for (const auto& [machine, found, segment, window] : cases) {
        bios = machine;
        EXPECT_EQ(detect_adapter(), found);
        start_screen();
        put_text(0, 0, "x", 0x17);
        EXPECT_EQ(video_memory(segment)[0], (video_cell{'x', 0x17}));
        EXPECT_EQ(screen_colours.window, window);
        end_screen();
    }
}

TEST_F(screen, draws_boxes_windows_and_lines) {
    start_screen();
    draw_box({1, 2, 3, 12}, "Box", test_colours);
    EXPECT_EQ(screen_row(1), "  ┌──Box────┐");
    EXPECT_EQ(screen_row(2), "  │         │");
    EXPECT_EQ(screen_row(3), "  └─────────┘");
    EXPECT_EQ(screen_attribute(2, 2), 0x11);
    EXPECT_EQ(screen_attribute(2, 3), 0x22);
    EXPECT_EQ(screen_attribute(1, 5), 0x33);

    // A pick list is as wide inside as its title, of which no letter may be lost.
    draw_box({1, 2, 3, 12}, "Soil type", test_colours);
    // The title starts at left + (inside width - length) / 2: Box at 2 + (9 - 3) / 2 = 5, Soil
    // type at 2 + 0 = 2, over the corner.
    EXPECT_EQ(screen_row(1), "  Soil type─┐");

    draw_window({5, 0, 9, 9}, "A title that is too long", test_colours, '.');
    // The 10 counts cells, up to column 9, but the 3 below counts steps down: the foot is at row 7
    // + 3 = 10, under the window.
    draw_hline(7, 0, single_separator, 0x11, 10);
    draw_vline(7, 4, column_separator, 0x11, 3);
    EXPECT_EQ(screen_row(5), "A title th");
    EXPECT_EQ(screen_row(6), "│........│");
    EXPECT_EQ(screen_row(7), "├───┬────┤");
    EXPECT_EQ(screen_row(8), "│...│....│");
    EXPECT_EQ(screen_row(10), "    ┴");

    draw_window({14, 0, 16, 79}, "", test_colours);
    EXPECT_THAT(screen_row(14), testing::AllOf(testing::StartsWith("╒═"), testing::EndsWith("═╕")));
    EXPECT_THAT(screen_row(16), testing::AllOf(testing::StartsWith("╘═"), testing::EndsWith("═╛")));

    set_cursor(12, 3);
    // Of 0x1234 only the low byte becomes the attribute, and the cursor stays where it was.
    put_char('c', 0x1234);
    EXPECT_EQ(screen_row(12), "   c");
    EXPECT_EQ(screen_attribute(12, 3), 0x34);
    EXPECT_EQ(get_cursor(), (screen_position{12, 3}));
}

TEST_F(screen, cuts_off_what_falls_outside) {
    start_screen();
    const auto before = video_memory();
    // Taken as one offset, row -1 and column 70 would be cell -10, and 200 letters would run into
    // rows 0 to 2, so clipping has to go by row and column.
    put_text(-1, 70, std::string(200, 'x'), 0x17);
    put_text(25, 0, "below", 0x17);
    put_text(3, 80, "beside", 0x17);
    fill_area({9, 9, 2, 2}, 0x17);
    hide_cursor();
    put_char('x', 0x17);
    for (const screen_area area : {screen_area{3, 90, 5, 99}, {-9, -9, -2, -2}, {20, 70, 40, 99}})
        const saved_window covered{area};
    EXPECT_EQ(video_memory(), before);

    put_text(3, 77, "abcdef", 0x17);
    put_text(5, -2, "abcdef", 0x17);
    EXPECT_EQ(screen_row(3), std::string(77, ' ') + "abc");
    EXPECT_EQ(screen_row(4), "");
    EXPECT_EQ(screen_row(5), "cdef");
}

TEST_F(screen, windows_are_restored_in_reverse_order) {
    start_screen();
    put_text(2, 0, "0123456789", 0x17);
    const auto first = video_memory();
    push_window({1, 2, 3, 5});
    fill_area({1, 2, 3, 5}, 0x20, 'a');
    const auto second = video_memory();
    push_window({2, 4, 30, 90});
    fill_area({2, 4, 30, 90}, 0x30, 'b');

    pop_window();
    EXPECT_EQ(video_memory(), second);
    pop_window();
    EXPECT_EQ(video_memory(), first);
    // A pop with nothing pushed leaves the screen as it is.
    pop_window();
    EXPECT_EQ(video_memory(), first);
}

TEST_F(screen, one_end_undoes_two_starts_and_open_windows) {
    const video_cell prompt[] = {{'C', 0x07}, {'>', 0x07}};
    screen_write(video_segment::colour, 7 * screen_columns, prompt);
    set_cursor(7, 2);
    const auto found = video_memory();

    start_screen();
    fill_area(whole_screen, 0x30, 'a');
    hide_cursor();
    // This second start must not take the filled screen for the one to restore, or the end would
    // bring back the letters 'a'.
    start_screen();
    push_window({3, 3, 9, 9});
    end_screen();
    EXPECT_EQ(video_memory(), found);
    EXPECT_EQ(get_cursor(), (screen_position{7, 2}));
}

} // namespace
} // namespace qor::test
