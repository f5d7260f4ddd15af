/*
 * Checks how points are found in a triangulated surface: the walk to a triangle, elevations, the
 * fan of triangles round a vertex, and searches by window and hull. The queries work on the
 * surface held in dtm, so each test first opens or builds one there. Sites get their elevations
 * from a tilted plane, which gives the expected value at any point between them.
 */
#include "terrain/locate.h"

#include "tests/terrain/tin_fixture.h"

namespace qor::test {
namespace {

using namespace tin_layout;

// Leaves z at its default, so a query does not carry the elevation it asks for.
point3 between(const point3& a, const point3& b, double part) {
    return {a.x + part * (b.x - a.x), a.y + part * (b.y - a.y)};
}

using queries = anywhere_test;

TEST_P(queries, are_exact_at_vertices_on_edges_on_the_border_and_between) {
    for (const site& points : {scattered(150), square_grid(9), square_grid(9, 10, 3)}) {
        const disk_tin tin = open_for_reading(here(points));
        for (const disk_triangle& t : tin.triangles) {
            if (!t.inside()) continue;
            for (int i = 0; i < 3; ++i) {
                const point3& a = tin.points[t.vertex[i]];
                // Three tenths along an edge; the next point is halfway from there to the opposite
                // corner, well inside the triangle.
                const point3 on_edge = between(a, tin.points[t.vertex[(i + 1) % 3]], 0.3);
                const point3 within = between(on_edge, tin.points[t.vertex[(i + 2) % 3]], 0.5);
                for (const point3& query : {a, on_edge, within}) {
                    // Sets out from the frame, so that the border is met from outside.
                    peek_tri_page(head::size);
                    ASSERT_NEAR(elevation_at(query), tilted_plane(query, origin()), 1e-6);
                }
            }
        }
    }
}

TEST_P(queries, off_the_surface_have_no_elevation) {
    open_for_reading(here(square_grid(4)));
    // The first point is only a millionth outside the grid, so the border has no tolerance that
    // would lend it an elevation. 1e20 is the mark for none.
    for (const point3& query : {at(-0.000001, 15), at(30.015, 3), at(15, 30.025), at(1e300, 0)})
        EXPECT_EQ(elevation_at(query), 1e20);
    // The frame round the sites still covers a point 0.015 outside, so a triangle is found
    // although it gives no elevation. At 0.025 outside there is no triangle at all.
    EXPECT_NE(locate_triangle(dtm.triangle_stack, at(30.015, 3)), nullptr);
    EXPECT_EQ(locate_triangle(dtm.triangle_stack, at(15, 30.025)), nullptr);
}

TEST_P(queries, a_fan_visits_each_triangle_of_a_vertex_once) {
    const disk_tin tin = open_for_reading(here(scattered(60)));
    for (int number = frame_points; number < frame_points + 60; ++number) {
        // Multisets, so that a triangle visited twice fails the comparison as surely as one left
        // out.
        std::multiset<long> expected;
        for (const disk_triangle& t : tin.triangles)
            if (std::ranges::count(t.vertex, number) == 1) expected.insert(t.offset);

        const point3& vertex = tin.points[number];
        std::multiset<long> visited;
        tin_triangle& start = *locate_triangle(dtm.triangle_stack, vertex);
        for (vertex_fan fan{start, vertex, turn::clockwise}; fan; ++fan) {
            visited.insert(fan->offset);
            EXPECT_EQ(fan->vertex[fan.corner()]->number, number);
            // Stepping the other way must cross the edge before the corner, which ties the
            // direction of turning to the numbering of the edges.
            const tin_triangle* next = next_tri_around_pt(*fan, vertex, turn::counter_clockwise);
            EXPECT_TRUE(leads_to(fan->edge[before(fan.corner())], *next));
        }
        EXPECT_EQ(visited, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(locate, queries, all_circumstances, circumstances_name);

using locate = tin_test;

TEST_F(locate, a_walk_escapes_from_a_pinwheel) {
    // The first triangle is the hub round the centre, and six blades surround it. Always crossing
    // the first edge that has the centre beyond it leads from {3, 1, 0} to {4, 1, 3}, {4, 2, 1},
    // {5, 2, 4}, {5, 0, 2}, {3, 0, 5} and back to {3, 1, 0}, without ever reaching the hub.
    lay_triangles({{10, 0}, {-5, 9}, {-5, -9}, {-70, 70}, {-26, -97}, {97, 26}},
                  {{0, 1, 2}, {3, 1, 0}, {4, 1, 3}, {4, 2, 1}, {5, 2, 4}, {5, 0, 2}, {3, 0, 5}});
    const point3 centre;
    const tin_triangle* hub = dtm.triangle_stack.head->data;
    for (tin_triangle& blade : dtm.triangle_stack) {
        if (&blade == hub) continue;
        // The centre lies beyond the first edge of every blade, and so does another blade.
        ASSERT_LT(orientation_det(*blade.vertex[0], *blade.vertex[1], centre), 0);
        ASSERT_THAT(blade.edge[0].neighbour, testing::AllOf(testing::NotNull(), testing::Ne(hub)));
        EXPECT_EQ(locate_triangle(dtm.triangle_stack, centre, &blade), hub);
    }
}

TEST_F(locate, flags_and_null_elevations_void_a_triangle_but_not_its_neighbours_edge) {
    site points = square_grid(3);
    points[8].z = 1e20;
    triangulate(points);
    locate_triangle(dtm.triangle_stack, {1, 5})->flags = TRI_TRIMMED;
    save();
    ASSERT_TRUE(select_surface("north"));
    EXPECT_EQ(elevation_at({1, 5}), 1e20);
    // (5, 5) is on the diagonal of its grid cell, so the triangle on the other side can answer for
    // the trimmed one.
    EXPECT_NEAR(elevation_at({5, 5}), tilted_plane({5, 5}), 1e-9);
    // A corner of this triangle has the null elevation 1e20. That voids the triangle only while
    // null_elev_switch is set, as it is further down.
    EXPECT_LT(elevation_at({19, 18}), 1e20);
    dtm.header.null_elev_switch = 1;
    EXPECT_EQ(elevation_at({19, 18}), 1e20);
    EXPECT_NEAR(elevation_at({10, 10}), tilted_plane({10, 10}), 1e-9);
}

TEST_F(locate, vertices_windows_and_the_hull) {
    const disk_tin tin = open_for_reading(square_grid(3));
    EXPECT_EQ(nearest_vertex(dtm.triangle_stack, {8, 11})->number, 12);
    EXPECT_EQ(nearest_vertex(dtm.triangle_stack, {-0.015, 5}), nullptr);

    tin_triangle& triangle = *locate_triangle(dtm.triangle_stack, {1, 5});
    // The copy has the same coordinates but another address: a vertex is recognised by identity,
    // not by position.
    EXPECT_EQ(vertex_index(triangle, tin_point{*triangle.vertex[1]}), std::nullopt);
    EXPECT_TRUE(tri_in_window(triangle, {0, 0, 10, 10}, window_test::all_vertices));
    // The triangle reaches x = 10, so a window ending at 9 holds some of its vertices but not all.
    EXPECT_FALSE(tri_in_window(triangle, {0, 0, 9, 10}, window_test::all_vertices));
    EXPECT_TRUE(tri_in_window(triangle, {0, 0, 9, 10}, window_test::any_vertex));
    // (0, 10) is on the border of the sites but inside the frame, so no hull triangle is found
    // there. The outer frame vertex below has one.
    EXPECT_EQ(next_hull_tri_around_pt(triangle, {0, 10}, turn::clockwise), nullptr);

    tin_triangle& in_frame = *locate_triangle(dtm.triangle_stack, {-0.011, 1});
    const tin_triangle* at_hull = next_hull_tri_around_pt(in_frame, tin.points[0], turn::clockwise);
    ASSERT_NE(at_hull, nullptr);
    EXPECT_EQ(at_hull->vertex[1]->number, outer_lower_right);
}

} // namespace
} // namespace qor::test
