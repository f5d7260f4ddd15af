/*
 * Forces lines between points of a triangulation and compares the result with what plain geometry
 * predicts. A typical test triangulates a site, forces one or more lines, then saves the TIN and
 * examines the saved copy for soundness, fixed edges and shapes. After a save the TIN has to be
 * opened for update before more lines go in. Where a line is refused, the limit tests also compare
 * the shapes before and after, since a refusal must leave the triangles as they were.
 */
#include "terrain/deltri1.h"

#include "tests/terrain/tin_fixture.h"

#include <random>
#include <set>

namespace qor {

// The names stand in the order of the enumeration's values, which index them; a new value needs
// its name at the same place, and one past the end makes at() throw. The function is outside the
// test namespace because googletest looks for it in the namespace of the printed type.
void PrintTo(breakline_result result, std::ostream* out) {
    constexpr std::array names{"inserted",           "no_length",   "through_vertex",
                               "too_many_triangles", "cannot_fill", "crosses_fixed_edge"};
    *out << names.at(static_cast<std::size_t>(result));
}

namespace test {
namespace {

breakline_result force(join line) {
    const point_pin a{tin_test::data_point(line.a)};
    return insert_breakline(dtm.triangle_stack, *a, tin_test::data_point(line.b));
}

// Predicts the result without the triangulation, from the points and the lines that already stand.
// It has no answer for too_many_triangles or cannot_fill, so the sites that use it must not run
// into those limits.
breakline_result expected_result(const site& points, const std::vector<join>& fixed, join line) {
    if (line.a == line.b) return breakline_result::no_length;
    switch (first_obstacle(points, fixed, line)) {
    case obstacle::none: return breakline_result::inserted;
    case obstacle::point: return breakline_result::through_vertex;
    case obstacle::fixed_line: return breakline_result::crosses_fixed_edge;
    }
    return {};
}

using breaklines = anywhere_test;

TEST_P(breaklines, each_is_a_fixed_edge_unless_a_vertex_or_an_earlier_one_is_in_its_way) {
    std::set<breakline_result> results;
    for (const site& points : {scattered(300), square_grid(16, 0.7), square_grid(12, 10, 3)}) {
        const site placed = here(points);
        triangulate(placed);
        std::mt19937 random{5};
        const auto any_point = [&] { return static_cast<int>(random() % points.size()); };
        std::vector<join> standing;
        for (int i = 0; i < 400; ++i) {
            const join line{any_point(), any_point()};
            // The prediction uses the points before they are moved, while the TIN holds the moved
            // ones; the indices are the same in both.
            const breakline_result expected = expected_result(points, standing, line);
            ASSERT_EQ(force(line), expected) << i;
            results.insert(expected);
            // Only inserted lines can block later ones. A refused line that joined this list would
            // spoil the predictions that follow and be looked for as a fixed edge below.
            if (expected == breakline_result::inserted) standing.push_back(line);
        }
        const disk_tin tin = save();
        ASSERT_TRUE(is_sound(tin));
        for (const auto [a, b] : standing)
            EXPECT_TRUE(has_fixed_edge(tin, placed[a], placed[b])) << a << ' ' << b;

        // No longer a Delaunay TIN, in which walks must still arrive.
        ASSERT_TRUE(select_surface("north"));
        for (const point3& query : here(scattered(200, points.back().y, 9)))
            EXPECT_NEAR(elevation_at(query),
                        brute_force_elevation(tin, query).value_or(no_elevation), 1e-6);
    }
    EXPECT_EQ(results.size(), 4U) << "every kind of result that lines between a few points give";
}

TEST_P(breaklines, an_edge_that_hangs_in_the_cavity_stays_fixed) {
    // Point 2 lies inside the triangle of 3, 4 and 5, just above the line from 0 to 1.
    const site points = here({{-20, 5}, {60, 5}, {20, 6}, {20, 12}, {16, 0}, {24, 0}});
    triangulate(points);
    const disk_tin built = save();
    for (int other = 0; other < 6; ++other)
        ASSERT_EQ(has_edge(built, points[2], points[other]), other >= 3) << other;

    // The line at y = 5 crosses 3-4, 2-4, 2-5 and 3-5, so the three triangles around point 2 are
    // all removed. Edge 2-3, from y = 6 to 12, is not crossed but has a removed triangle on both
    // sides, and its fixed state has to outlive them.
    open_for_update();
    for (const join line : {join{2, 3}, join{0, 1}})
        ASSERT_EQ(force(line), breakline_result::inserted);
    const disk_tin tin = save();
    EXPECT_TRUE(is_sound(tin));
    EXPECT_TRUE(has_fixed_edge(tin, points[0], points[1]));
    EXPECT_TRUE(has_fixed_edge(tin, points[2], points[3]));
}

INSTANTIATE_TEST_SUITE_P(deltri1, breaklines, all_circumstances, circumstances_name);

using deltri1 = tin_test;

TEST_F(deltri1, a_path_of_1001_triangles_is_the_longest) {
    for (const int triangles : {1001, 1002}) {
        // Each point of the zigzag beyond the first two adds one triangle between the ends.
        site points{{-1, 0}, {triangles * 1.0, 0}};
        // The points alternate between y = 1 and y = -1, so a line along y = 0 crosses all the
        // edges between neighbours. With 1001 points that is 999 triangles of the zigzag and one
        // at each end.
        for (int i = 0; i < triangles; ++i)
            points.push_back({i * 1.0, i % 2 == 0 ? 1.0 : -1.0});
        triangulate(points);
        const auto before = inside_shapes(save());
        open_for_update();
        EXPECT_EQ(force({0, 1}), triangles == 1001 ? breakline_result::inserted
                                                   : breakline_result::too_many_triangles);
        const disk_tin tin = save();
        EXPECT_TRUE(is_sound(tin));
        EXPECT_EQ(inside_shapes(tin) == before, triangles == 1002);
    }
}

TEST_F(deltri1, a_rim_too_flat_to_cut_into_ears_is_refused) {
    // Two points h above a line of 100 m. It runs through them when 100 h is below the 1e-10 at
    // which three points are on one line; the corners that they make with each other and the ends,
    // about 50 h, are flat when that is below it.
    for (const auto& [height, expected] : {std::pair{1.0e-12, breakline_result::through_vertex},
                                           std::pair{1.5e-12, breakline_result::cannot_fill},
                                           std::pair{2.5e-12, breakline_result::inserted}}) {
        // For 1.5e-12 the line test gives 1.5e-10, above the limit, but the corners give 0.75e-10,
        // below it, so the cavity cannot be filled. For 2.5e-12 the corners give 1.25e-10 and the
        // line goes in. Both budgets must agree.
        for (const std::int32_t budget : {ample_budget, tight_budget}) {
            run.memory_budget = budget;
            triangulate(
                {{0, 0}, {100, 0}, {25, height}, {75, height}, {50, 30}, {30, -20}, {70, -20}});
            const auto before = inside_shapes(save());
            open_for_update();
            EXPECT_EQ(force({0, 1}), expected) << height;
            const disk_tin tin = save();
            EXPECT_TRUE(is_sound(tin));
            EXPECT_EQ(inside_shapes(tin) == before, expected != breakline_result::inserted)
                << height;
        }
    }
}

TEST_F(deltri1, a_search_around_the_end_that_finds_no_way_out_ends_after_one_turn) {
    // A second record in the place of the centre: no edge around it leads there.
    lay_triangles({{0, 0}, {10, 0}, {5, 8}, {5, 3}}, {{0, 1, 3}, {1, 2, 3}, {2, 0, 3}});
    // The twin takes a record number of its own, so it has the centre's coordinates without being
    // a corner of any triangle. The search has to compare records, find none that matches, and
    // stop.
    tin_point& twin = cache_point({data_point(3), dtm.surface.point_slots++});
    EXPECT_EXIT(insert_breakline(dtm.triangle_stack, twin, data_point(3)),
                testing::ExitedWithCode(1), "Unable to insert breakline segment");
}

TEST_F(deltri1, fixing_an_edge_brings_its_triangles_back_and_into_the_edit_window) {
    const site points = square_grid(4);
    triangulate(points);
    for (tin_triangle& triangle : dtm.triangle_stack)
        triangle.flags = TRI_TRIMMED;
    dtm.edit_window_tracking = true;
    EXPECT_EQ(force({5, 6}), breakline_result::inserted);
    // Edge 5-6 lies at y = 10, and its two triangles reach the rows on either side, at 0 and 20.
    EXPECT_EQ(dtm.surface.edit_window.min_y, 0);
    EXPECT_EQ(dtm.surface.edit_window.max_y, 20);

    const disk_tin tin = save();
    EXPECT_TRUE(has_fixed_edge(tin, points[5], points[6]));
    // All triangles were marked as trimmed, so the two counted here are those that the fixed edge
    // brought back.
    EXPECT_EQ(inside_shapes(tin).size(), 2U);
}

TEST_F(deltri1, the_stack_is_dumped_newest_first) {
    begin_tin({{0, 0}, {10, 10}});
    dump_tri_stack(dtm.triangle_stack, {.numbers = true, .edge_flags = true});
    const std::vector<std::string> lines = lines_of(read_file("debug.txt"));
    // Three lines come before the first flags line's triangle entries end, and each of the frame's
    // 10 triangles takes two lines: one with its numbers, one with its edge flags.
    ASSERT_EQ(lines.size(), 3U + 2 * 10);
    EXPECT_EQ(lines[1], "---Dumping Triangle Stack");
    EXPECT_THAT(lines[3], testing::MatchesRegex("MADR: [0-9a-f]+ DADR: 0no: 6 7 5"));
    // The first flag belongs to the edge from 6 to 7, the one edge of the frame that is not fixed.
    EXPECT_EQ(lines[4], "f: 0 16 16");
}

} // namespace
} // namespace test
} // namespace qor
