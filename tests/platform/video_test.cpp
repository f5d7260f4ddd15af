/*
 * Checks the text screen and the painter that sends it to a terminal. The first tests write cells
 * and call the BIOS routines, then read back cells, cursor and columns. The painting tests compare
 * the escape sequences a painter returns; one painter is kept across calls where the difference
 * from the picture before is what counts.
 */
#include "platform/video.h"

#include "platform/code_page.h"
#include "platform/painter.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::EndsWith;
using video = scratch_test;

TEST_F(video, each_adapter_keeps_its_own_cells_and_clips_at_both_ends) {
    const std::array<video_cell, 3> written{{{'a', 1}, {'b', 2}, {'c', 3}}};
    // Starting at -2 drops the first two cells, so 'c' lands on cell 0. From 1998 only 'a' and 'b'
    // fit into the 2000 cells.
    screen_write(video_segment::colour, -2, written);
    screen_write(video_segment::monochrome, 1998, written);
    screen_write(video_segment::colour, 5000, written);

    std::array<video_cell, 2001> cells;
    screen_read(video_segment::colour, 0, cells);
    EXPECT_EQ(cells[0], written[2]);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), video_cell{}), 2000);
    screen_read(video_segment::monochrome, 0, cells);
    EXPECT_EQ(cells[1999], written[1]);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), video_cell{}), 1999);
}

TEST_F(video, a_new_mode_clears_the_screen_and_has_its_own_pages) {
    EXPECT_TRUE(bios_select_page(3));
    EXPECT_FALSE(bios_select_page(4));
    screen_write(video_segment::colour, 0, std::array{video_cell{'a'}});
    bios_set_cursor({3, 4});

    bios_set_mode(1);
    EXPECT_EQ(screen_row(0), "");
    EXPECT_EQ(bios_cursor(), screen_position{});
    EXPECT_EQ(bios.columns, 40);
    EXPECT_EQ(bios.video_page, 0);
    EXPECT_TRUE(bios_select_page(7));
}

TEST(painting, sends_only_the_cells_that_changed) {
    painter brush;
    picture shown;
    brush.paint(shown, 25, 80);
    EXPECT_EQ(brush.paint(shown, 25, 80), "");

    // Cell 2 * 80 + 4 is row 3, column 5 when counted from 1. Attribute 0x1E is bright yellow (93)
    // on blue (44); 0xC3 is cyan (36) on red (41) with the blink bit set.
    shown.cells[2 * 80 + 4] = {'a', 0x1E};
    shown.cells[2 * 80 + 5] = {205, 0x1E};
    shown.cells[2 * 80 + 6] = {'\033', 0xC3};
    shown.cursor = {9, 0};
    EXPECT_EQ(brush.paint(shown, 25, 80),
              "\033[?25l\033[3;5H\033[0;93;44ma═\033[0;5;36;41m←\033[10;1H\033[?25h");

    // Row 24 lies outside a terminal of 24 rows, so the cell is left out and the cursor stays
    // hidden.
    shown.cells[24 * 80] = {'b'};
    shown.cursor = {24, 0};
    EXPECT_EQ(brush.paint(shown, 24, 80), "\033[?25l");
}

TEST(painting, has_room_for_the_busiest_picture) {
    picture shown{.cursor = {24, 79}};
    for (std::size_t i = 0; i < shown.cells.size(); ++i)
        shown.cells[i] = {219, static_cast<std::uint8_t>(0xF8 + i % 2)};
    EXPECT_THAT(std::string{painter{}.paint(shown, 99, 200)}, EndsWith("█\033[25;80H\033[?25h"));
}

TEST(painting, knows_the_code_page_from_end_to_end) {
    std::string glyphs;
    for (const int character : {0, 7, 34, 92, 126, 127, 128, 179, 248, 254, 255})
        glyphs += glyph_of(static_cast<std::uint8_t>(character));
    EXPECT_EQ(glyphs, " •\"\\~⌂Ç│°■ ");
}

} // namespace
} // namespace qor::test
