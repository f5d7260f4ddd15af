/*
 * Checks the geometry behind DXF places without opening a drawing: arcs given by a bulge are
 * broken into points, and extrusion vectors are turned into planes. Expected arc points come from
 * sine and cosine, while planes are judged by the dot products of their axes. No state passes from
 * one test to the next.
 */
#include "programs/tembris/dxf_places.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qor::test {
namespace {

TEST(arcs, points_quarter_the_arc_of_any_size_in_either_direction_at_map_coordinates) {
    for (const double start : {0.0, 1.0, 2.5, 4.0, 5.5})
        for (const double angle : {0.01, pi / 2, 3.1, pi, 5.0, 6.0, -0.3, -3.1, -pi, -6.0}) {
            const auto on_arc = [&](int quarters) {
                const double direction = start + angle * quarters / 4;
                return point3{500000 + 40 * std::cos(direction), 4100000 + 40 * std::sin(direction),
                              100.0 + quarters};
            };
            // The bulge is the tangent of a quarter of the arc's angle, and its sign gives the
            // direction. With heights of 100 and 104 at the ends, the three points between must
            // lie at 101, 102 and 103.
            const std::vector<point3> points =
                densify_bulge(on_arc(0), on_arc(4), std::tan(angle / 4));
            ASSERT_EQ(points.size(), 3U);
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(same_point(points[i], on_arc(i + 1), 1e-8)) << start << ", " << angle;
                EXPECT_EQ(points[i].z, 101 + i);
            }
        }
}

TEST(arcs, short_and_flat_ones_stay_straight) {
    // A bulge of 0.5 is an arc of about 106 degrees, so here it is the chord of 0.09 alone that
    // keeps it straight.
    EXPECT_TRUE(densify_bulge({0, 0}, {0.09, 0}, 0.5).empty());
    for (const double bulge : {0.0, -0.00009})
        EXPECT_TRUE(densify_bulge({0, 0}, {10, 0}, bulge).empty()) << bulge;
}

double dot(const vector3& u, const vector3& w) {
    return u.x * w.x + u.y * w.y + u.z * w.z;
}

TEST(object_planes, are_right_handed_and_upright_ones_keep_every_bit) {
    // The square of 1e-300 is zero and that of 1e300 is infinite, so a length taken without
    // scaling would spoil the last two.
    for (const vector3 extrusion : {vector3{0, 0, 1},
                                    {0, 0, -3},
                                    {1, 0, 0},
                                    {0, -1, 0},
                                    {0.0156, 0, 1},
                                    {0, 0.0157, 1},
                                    {1, 2, 2},
                                    {-1e-300, 1e-300, -1e-300},
                                    {1e300, -1e300, 1e300}}) {
        const auto [x, y, normal] = plane_of_extrusion(extrusion);
        const vector3 turned = cross_product(x, y);
        // The cross product of x and y gives 1 along the normal in a right-handed plane and -1 in
        // a left-handed one.
        for (const auto& [u, w, expected] : {std::tuple{x, x, 1.0},
                                             {y, y, 1.0},
                                             {normal, normal, 1.0},
                                             {x, normal, 0.0},
                                             {y, normal, 0.0},
                                             {turned, normal, 1.0}})
            EXPECT_NEAR(dot(u, w), expected, 1e-15) << extrusion.x << " " << extrusion.y;
        EXPECT_GT(dot(normal, extrusion), 0);
    }

    const point3 p{500000.123456789, 4100000.987654321, 101.5};
    const point3 same = plane_of_extrusion({0, 0, 1}).to_world(p);
    const point3 mirrored = plane_of_extrusion({0, 0, -1}).to_world(p);
    EXPECT_TRUE(same.x == p.x && same.y == p.y && same.z == p.z);
    EXPECT_TRUE(mirrored.x == -p.x && mirrored.y == p.y && mirrored.z == -p.z);
    // A zero or NaN vector has no direction, so the plane falls back to the upright one.
    for (const vector3 none : {vector3{}, vector3{std::nan(""), 0, 1}})
        EXPECT_EQ(plane_of_extrusion(none).normal.z, 1);
}

} // namespace
} // namespace qor::test
