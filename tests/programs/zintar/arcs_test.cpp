/*
 * Compares densify_bulge with points computed from the circle itself, and checks which segments it
 * leaves without added points.
 */
#include "programs/zintar/arcs.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

TEST(arcs, points_quarter_the_arc_in_either_direction_at_map_coordinates) {
    for (const double start : {0.0, 1.0, 2.5, 4.0, 5.5})
        for (const double angle : {0.01, pi / 2, 3.1, -0.3, -3.1}) {
            const auto on_arc = [&](int quarters) {
                const double direction = start + angle * quarters / 4;
                return point3{500000 + 40 * std::cos(direction), 4100000 + 40 * std::sin(direction),
                              100.0 + quarters};
            };
            // A bulge is the tangent of a quarter of the arc's angle, negative when clockwise, so
            // both directions are covered.
            const std::vector<point3> points =
                densify_bulge(on_arc(0), on_arc(4), std::tan(angle / 4));
            ASSERT_EQ(points.size(), 3U);
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(same_point(points[i], on_arc(i + 1), 1e-8)) << start << ", " << angle;
                // Elevation rises evenly from 100 to 104, which gives 101, 102 and 103.
                EXPECT_EQ(points[i].z, 101 + i);
            }
        }
}

TEST(arcs, short_flat_and_half_round_ones_stay_straight) {
    // An empty result means that nothing goes between the two ends.
    EXPECT_TRUE(densify_bulge({0, 0}, {0.09, 0}, 0.5).empty());
    for (const double bulge : {0.0, -0.00009, 1.0, -2.0})
        EXPECT_TRUE(densify_bulge({0, 0}, {10, 0}, bulge).empty()) << bulge;
}

} // namespace
} // namespace qor::test
