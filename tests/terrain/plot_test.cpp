/*
 * Tests the scale of the plot, the mapping from ground to screen and the size of a stored image.
 */
#include "terrain/plot.h"

#include "terrain/dtm.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

using plot_test = scratch_test;

TEST_F(plot_test, the_scale_fits_the_longer_side_and_needs_a_tin) {
    plot.plot_size = 100;
    set_plot_scale();
    EXPECT_EQ(plot.plot_scale_x, 0);

    // The extents are 20 wide and 50 high, so the height decides: 100 / 50 = 2 for both axes.
    dtm.header.extents = {10, 20, 30, 70};
    set_plot_scale();
    EXPECT_EQ(plot.plot_scale_x, 2);
    EXPECT_EQ(plot.plot_scale_y, 2);
}

TEST_F(plot_test, ground_is_mapped_to_cells) {
    dtm.header.extents = {10, 20, 30, 70};
    EXPECT_EQ(world_to_screen({25, 25}), (screen_position{14, 8}));

    plot.plot_scale_x = plot.plot_scale_y = 1 / 0.9;
    // Rows count downwards, so the larger y gets the smaller row. The second point lies outside
    // the extents and is still mapped.
    EXPECT_EQ(world_to_screen({12.6, 67.6}), (screen_position{16, 11}));
    EXPECT_EQ(world_to_screen({7.4, 72.4}), (screen_position{11, 4}));
    EXPECT_EQ(plot.last_position, (screen_position{11, 4}));
}

TEST_F(plot_test, image_size_takes_the_corners_in_any_order) {
    EXPECT_EQ(image_size(0, 0, 15, 9), 48);
    EXPECT_EQ(image_size(15, 9, 0, 0), 48);
}

} // namespace
} // namespace qor::test
