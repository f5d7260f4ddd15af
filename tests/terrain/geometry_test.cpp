/*
 * Pins down the plane geometry: directions, tolerances, sides of a line, classes of segments,
 * intersections and elevations on planes. Several tests work at map_origin, some of them also near
 * zero, because differences of large coordinates lose digits and a tolerance could then decide
 * otherwise. The shifted helpers move x and y and leave the elevation alone.
 */
#include "terrain/geometry.h"

#include "tests/harness/sites.h"

namespace qor::test {
namespace {

point3 shifted(const point3& p, const point3& origin) {
    return {p.x + origin.x, p.y + origin.y, p.z};
}

segment shifted(const segment& s, const point3& origin) {
    return {shifted(s.first, origin), shifted(s.second, origin)};
}

TEST(geometry, directions_and_swept_angles) {
    // A zero vector points up by convention. An x of -1e-11 counts as zero beside y = 5, and a y
    // of -1e-11 beside x = 5 gives 0 rather than nearly a full circle.
    const std::pair<point3, double> directions[] = {
        {{0, 0}, pi / 2}, {{-1, 0}, pi},    {{0, -1e-11}, 3 * pi / 2}, {{-1e-11, 5}, pi / 2},
        {{5, -1e-11}, 0}, {{1, 1}, pi / 4}, {{1, -1}, 7 * pi / 4}};
    for (const auto& [to, angle] : directions)
        EXPECT_DOUBLE_EQ(direction_angle({}, to), angle) << to.x << ' ' << to.y;

    EXPECT_DOUBLE_EQ(swept_angle({}, {1, 0}, {0, 1}, turn::counter_clockwise), pi / 2);
    EXPECT_DOUBLE_EQ(swept_angle({}, {1, 0}, {0, 1}, turn::clockwise), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(swept_angle({}, {0, 1}, {1, 0}, turn::clockwise), pi / 2);
    // The two directions differ by about 0.000025 radians. They must count as equal in both
    // senses, or one sense would give almost 2 pi.
    for (const turn sense : {turn::clockwise, turn::counter_clockwise})
        EXPECT_EQ(swept_angle({}, {1, 1}, {2, 2.0001}, sense), 0);
}

TEST(geometry, borders_belong_to_boxes_but_not_to_tolerances) {
    // Rounding at map coordinates can bring the difference slightly below 0.0001, so many points
    // are tried.
    for (const point3& p : moved(scattered(20), map_origin))
        EXPECT_FALSE(same_point(p, {p.x + 0.0001, p.y}) || same_point(p, {p.x, p.y - 0.0001}));
    EXPECT_TRUE(same_point({0, 0}, {0.00009, -0.00009}));
    // Any two opposite corners will do: this box spans x 2 to 4 and y 1 to 3. box_outcode takes no
    // box and relies on this call.
    set_box({4, 1}, {2, 3});
    EXPECT_TRUE(in_box({7, 7}, {9, 8}, {9, 7}));
    EXPECT_EQ(box_outcode({2, 3}), 0U);
    // (1, 0) is too small in both x and y, which sets two bits; (5, 4) is too large in both and
    // sets the other two.
    EXPECT_EQ(box_outcode({1, 0}), 1U + 2U);
    EXPECT_EQ(box_outcode({5, 4}), 4U + 8U);
}

TEST(geometry, sides_of_a_line) {
    const point3 p{0, 0};
    const point3 q{4, 2};
    EXPECT_EQ(point_side(p, q, {0, 1}), side::left);
    EXPECT_EQ(point_side(p, q, {0, 1}, turn::clockwise), side::right);
    EXPECT_EQ(point_side(p, q, {2, 1}), side::on);
    // (6, 3) is on the line, as 4 * 3 - 2 * 6 = 0, but beyond q. point_side does not call that on,
    // whereas point_side_fast does.
    EXPECT_EQ(point_side(p, q, {6, 3}), side::right);
    EXPECT_EQ(point_side(p, q, {6, 3}, turn::clockwise), side::left);
    EXPECT_EQ(point_side_fast(p, q, {6, 3}), side::on);
}

TEST(geometry, segments_are_classed_alike_at_map_coordinates) {
    using enum segment_class;
    // The base rises by a third, so it passes x = 3.1 at y = 1.3: a segment starting there
    // touches, and one starting a millionth higher is apart. Its extension passes (9.1, 3.3).
    // Direction counts for a partial overlap, which is parallel_other when it runs against the
    // base, but not for same.
    const segment base{{0.1, 0.3}, {6.1, 2.3}};
    const std::pair<segment, segment_class> cases[] = {
        {{{3.1, 0}, {3.1, 5}}, crossing},
        {{{3.1, 1.300001}, {3.1, 5}}, apart},
        {{{7, 0}, {8, 5}}, apart},
        {{{6.1, 2.3}, {0.10005, 0.3}}, same},
        {{{3.1, 1.3}, {3.1, 5}}, touching},
        {{{6.1, 2.3}, {9.1, 3.3}}, touching},
        {{{3.1, 1.3}, {9.1, 3.3}}, overlapping},
        {{{9.1, 3.3}, {3.1, 1.3}}, parallel_other},
        {{{0.1, 1.3}, {3.1, 2.3}}, parallel_other},
    };
    for (const point3& origin : {point3{}, map_origin})
        for (const auto& [other, expected] : cases)
            EXPECT_EQ(classify_segments(shifted(base, origin), shifted(other, origin)), expected)
                << other.first.x << ' ' << other.first.y << " at " << origin.x;
}

TEST(geometry, crossings_and_planes_keep_their_digits_at_map_coordinates) {
    const point3 crossing = segment_intersection(shifted({{0.1, 0.1}, {0.7, 0.4}}, map_origin),
                                                 shifted({{0.1, 0.4}, {0.7, 0.1}}, map_origin));
    EXPECT_NEAR(crossing.x, 500000.4, 1e-8);
    EXPECT_NEAR(crossing.y, 4100000.25, 1e-8);

    const site p = moved(scattered(4, 3), map_origin);
    EXPECT_NEAR(plane_z(p[0], p[1], p[2], p[3]), p[3].z, 1e-8);
    // The three corners lie on one line, so the elevation is taken along it: z = 4 + x gives 7 at
    // x = 3.
    EXPECT_DOUBLE_EQ(plane_z({1, 1, 5}, {0, 0, 4}, {4, 4, 8}, {3, 3}), 7);

    // The plane is z = a * x + b * y + k: k = 7 at the origin, a = 9 - 7 and b = (1 - 7) / 2.
    const plane_equation plane = plane_coefficients({0, 0, 7}, {1, 0, 9}, {0, 2, 1});
    EXPECT_THAT((std::array{plane.a, plane.b, plane.k}), testing::ElementsAre(2, -3, 7));
}

TEST(geometry, a_sliver_has_the_elevations_of_its_plane) {
    // As a breakline leaves them beside the diagonal of a turned grid: a millionth wide.
    site corners{{0, 0}, {700.123457, 699.876541}, {350.061728, 349.938271}};
    for (point3& corner : corners)
        corner.z = tilted_plane(corner);
    // Puts each corner first in turn and asks on the edge opposite to it, so the result may not
    // hang on the order of the corners.
    for (int first = 0; first < 3; ++first) {
        std::rotate(corners.begin(), corners.begin() + 1, corners.end());
        const point3 on_edge{0.7 * corners[1].x + 0.3 * corners[2].x,
                             0.7 * corners[1].y + 0.3 * corners[2].y};
        EXPECT_NEAR(plane_z(corners[0], corners[1], corners[2], on_edge), tilted_plane(on_edge),
                    1e-9);
    }
    // The query is halfway between the corner of elevation 8 and the long edge, which has (1 + 3)
    // / 2 = 2 there: (8 + 2) / 2 = 5.
    EXPECT_NEAR(plane_z({0, 0, 1}, {50, 0.001, 8}, {100, 0, 3}, {50, 0.0005}), 5, 1e-9);
}

TEST(geometry, parallel_segments_meet_at_a_shared_end_or_nowhere) {
    const segment base{{1, 1, 5}, {3, 1, 6}};
    // A gap of 0.005 still counts as a shared end and yields the elevation of the base there; a
    // gap of 0.02 does not, and (0, 0) stands for no intersection.
    EXPECT_EQ(segment_intersection(base, {{3.005, 1}, {9, 1}}).z, 6);
    EXPECT_TRUE(same_point(segment_intersection(base, {{3.02, 1}, {9, 1}}), {0, 0}));

    const line_equation line = line_coefficients({{1, 1}, {3, 5}});
    EXPECT_DOUBLE_EQ(y_on_line(line, 2), 3);
    EXPECT_DOUBLE_EQ(x_on_line(line, 7), 4);
    // A horizontal line has no single x for a given y; the answer is then 0.
    EXPECT_EQ(x_on_line(line_coefficients(base), 1), 0);
}

TEST(geometry, crossing_by_slopes) {
    const std::tuple<segment, segment, bool> cases[] = {
        {{{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, true},  {{{0, 0}, {4, 4}}, {{2, 2}, {4, 0}}, false},
        {{{2, 0}, {2, 4}}, {{0, 1}, {4, 1}}, true},  {{{2, 0}, {2, 4}}, {{0, 0}, {4, 3}}, true},
        {{{2, 0}, {2, 4}}, {{3, 1}, {4, 1}}, false}, {{{0, 0}, {4, 4}}, {{1, 1}, {2, 2}}, true},
        {{{0, 0}, {4, 4}}, {{3, 3}, {5, 5}}, false}, {{{0, 0}, {4, 4}}, {{1, 2}, {2, 3}}, false},
        {{{9, 9}, {9, 9}}, {{0, 0}, {1, 0}}, true},
    };
    for (int row = 0; const auto& [a, b, expected] : cases) {
        EXPECT_EQ(segments_cross(a, b), expected) << row;
        // Exchanges the segments as well as moving them, so neither their order nor large
        // coordinates may change the answer.
        EXPECT_EQ(segments_cross(shifted(b, map_origin), shifted(a, map_origin)), expected) << row;
        ++row;
    }
}

} // namespace
} // namespace qor::test
