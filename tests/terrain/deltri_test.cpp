/*
 * Builds triangulations from awkward sets of points and checks that they are sound, Delaunay and
 * independent of map position, memory budget and, where the geometry leaves no choice, order.
 * Points go in one at a time inside a frame of fixed edges, and swaps of shared edges restore the
 * Delaunay property. Some tests look at the triangle stack in memory, others save the TIN and read
 * it back. Small hand-laid triangles test the swap, the split and the circle at the limits of
 * rounding.
 */
#include "terrain/deltri.h"

#include "terrain/deltri1.h"
#include "tests/terrain/tin_fixture.h"

#include <cmath>
#include <random>

namespace qor::test {
namespace {

// The rim points are 0.6 degrees apart on one circle. A circle through three of them has the
// centre point inside, so no triangle may join three rim points, and the centre has to be joined
// to the whole rim by thin triangles.
site circle_with_centre() {
    site points{{50, 50}};
    for (int i = 0; i < 600; ++i)
        points.push_back({50 + 50 * std::cos(i * pi / 300), 50 + 50 * std::sin(i * pi / 300)});
    return points;
}

site tight_clusters() {
    site points;
    // The seed lives outside the inner loop and grows with each cluster, so the six clusters of
    // 100 points differ in shape. Each is tiny against the distances between them.
    for (unsigned seed = 2; const point3& centre : scattered(6, 1000))
        for (const point3& point : moved(scattered(100, 0.01, seed++), centre))
            points.push_back(point);
    return points;
}

// With all points on one line, no three of them make a triangle; only the frame's corners give the
// triangles any area.
site line_of_points(double dx, double dy) {
    site points;
    for (int i = 0; i < 300; ++i)
        points.push_back({i * dx, i * dy, 1.0 * i});
    return points;
}

// The same 200 places come three times: as they are, repeated exactly, and shifted by 0.00005,
// which still counts as the same point. The 600 points should therefore give 200 vertices.
site repeated_points() {
    site points = scattered(200);
    for (const point3& shift : {point3{}, point3{0.00005, -0.00005}})
        for (const point3& point : moved(scattered(200), shift))
            points.push_back(point);
    return points;
}

/// 30 x 30 points a centimetre apart, turned by about 3 degrees, with four decimals as a survey
/// gives them: each turned point rounded, or the steps rounded, which makes every cell a square.
site centimetre_grid(bool square_cells) {
    // The rounded step (0.01, 0.0005) already has four decimals, so later rounding changes nothing
    // and the four corners of a cell lie on one circle. The exact step, about (0.009986,
    // 0.000523), is rounded point by point, which leaves cells that are only nearly square.
    const vector3 step =
        square_cells ? vector3{0.01, 0.0005}
                     : vector3{0.01 * std::cos(3 * pi / 180), 0.01 * std::sin(3 * pi / 180)};
    const auto decimals = [](double value) { return std::round(value * 1e4) / 1e4; };
    site points;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 30; ++column) {
            // A row's step is the column's step turned by a right angle: with (0.01, 0.0005) along
            // a row of points, the next row starts at (-0.0005, 0.01).
            point3 p{decimals(column * step.x - row * step.y),
                     decimals(column * step.y + row * step.x)};
            p.z = tilted_plane(p);
            points.push_back(p);
        }
    }
    return points;
}

const std::pair<const char*, site> awkward_sites[] = {
    {"centimetre grid", centimetre_grid(false)},
    {"centimetre cells", centimetre_grid(true)},
    {"scattered", scattered(3000, 60)},
    {"grid", square_grid(25)},
    {"fine grid", square_grid(25, 0.1)},
    {"turned grid", square_grid(25, 10, 3)},
    {"circle", circle_with_centre()},
    {"clusters", tight_clusters()},
    {"level line", line_of_points(1, 0)},
    {"slanted line", line_of_points(0.7, 0.3)},
    {"repeated", repeated_points()},
    {"one point", {{5, 5, 1}}},
};

class awkward_site : public surface_test,
                     public testing::WithParamInterface<std::pair<const char*, site>> {};

TEST_P(awkward_site, gives_one_delaunay_tin_wherever_it_lies_and_whatever_the_memory) {
    // The first of the four builds sets the standard for the other three. The shapes are taken
    // relative to the origin, so those at map coordinates can be compared with those near zero.
    std::optional<std::set<triangle_shape>> first;
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& memory : {run_options{}, little_memory}) {
            SCOPED_TRACE(testing::Message() << origin.x << ' ' << memory.environment.size());
            const disk_tin tin = build_surface(moved(GetParam().second, origin), "north", memory);
            ASSERT_TRUE(is_sound(tin));
            ASSERT_TRUE(is_delaunay(tin));
            if (!first) first = inside_shapes(tin, origin);
            EXPECT_TRUE(inside_shapes(tin, origin) == first);
        }
    }
}

// Googletest allows no spaces in the name of a test, so they become underscores.
INSTANTIATE_TEST_SUITE_P(deltri, awkward_site, testing::ValuesIn(awkward_sites), [](auto& row) {
    std::string name = row.param.first;
    std::ranges::replace(name, ' ', '_');
    return name;
});

using deltri = tin_test;

// Among the frame's points, numbered below 8, only 6 and 7 add up to 13. Once data points are in,
// 5 and 8 would pass as well, so this works for the bare frame alone.
bool is_diagonal(const tin_triangle& triangle, int edge) {
    return triangle.vertex[edge]->number + triangle.vertex[after(edge)]->number == 6 + 7;
}

TEST_F(deltri, the_frame_has_one_edge_that_can_be_swapped) {
    begin_tin({{0, 0}, {10, 10}});
    EXPECT_EQ(dtm.next_point_number, 8);
    for (const tin_triangle& triangle : dtm.triangle_stack) {
        for (int i = 0; i < 3; ++i) {
            const tin_edge& edge = triangle.edge[i];
            EXPECT_EQ(is_fixed(edge), !is_diagonal(triangle, i));
            // An edge shared by two triangles is recorded in both, and the two records must agree
            // on whether it is fixed. The outermost edges have no neighbour.
            if (edge.neighbour) {
                EXPECT_EQ(is_fixed(edge.neighbour->edge[edge.twin]), is_fixed(edge));
            }
        }
    }
    check_tin();
    const disk_tin tin = save();
    ASSERT_TRUE(is_sound(tin));
    // Two triangles fill the inner square, and each of the four sides of the ring around it has
    // two more: 2 + 4 * 2 = 10.
    ASSERT_EQ(tin.triangles.size(), 10U);
    for (const disk_triangle& t : tin.triangles)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.fixed(i), t.vertex[i] + t.vertex[(i + 1) % 3] != 6 + 7);
}

TEST_F(deltri, a_point_between_the_inner_and_the_outer_frame_leaves_the_frame_whole) {
    const site outer{{-0.02, -0.02}, {10.02, -0.02}, {10.02, 10.02}, {-0.02, 10.02}};
    const site inner{{-0.01, -0.01}, {10.01, -0.01}, {10.01, 10.01}, {-0.01, 10.01}};
    // The ring is only 0.01 wide, so these points fall into its thin triangles and not among the
    // data.
    const site between{{5, -0.012}, {5, -0.018}, {10.015, 5},
                       {5, 10.012}, {-0.012, 5}, {-0.018, 9}};
    for (const point3& origin : {point3{}, map_origin}) {
        for (const std::int32_t budget : {ample_budget, tight_budget}) {
            for (const point3& point : moved(between, origin)) {
                begin_tin(moved({{0, 0}, {10, 10}}, origin));
                run.memory_budget = budget;
                add_point(point);
                const disk_tin tin = save();
                ASSERT_TRUE(is_sound(tin));
                const site o = moved(outer, origin);
                const site i = moved(inner, origin);
                // Each side k gives an outer edge, an inner edge, the edge that joins their
                // corners and the ring's diagonal: 16 fixed edges in all, none of which the new
                // point may remove.
                for (int k = 0; k < 4; ++k)
                    for (const auto& [a, b] : {std::pair{o[k], o[(k + 1) % 4]},
                                               {i[k], i[(k + 1) % 4]},
                                               {o[k], i[k]},
                                               {o[(k + 1) % 4], i[k]}})
                        EXPECT_TRUE(has_fixed_edge(tin, a, b))
                            << point.x << ' ' << point.y << ": " << a.x << ' ' << a.y << " to "
                            << b.x << ' ' << b.y;
            }
        }
    }
}

TEST_F(deltri, points_in_any_order_give_a_delaunay_tin) {
    run.memory_budget = tight_budget;
    std::mt19937 random{7};
    // The binding copies each site, so the shuffle and the cut to 650 points leave the shared
    // table as it is.
    for (auto [name, points] : awkward_sites) {
        std::shuffle(points.begin(), points.end(), random);
        points.resize(std::min<std::size_t>(points.size(), 650));
        triangulate(moved(points, map_origin));
        const disk_tin tin = save();
        EXPECT_TRUE(is_sound(tin)) << name;
        EXPECT_TRUE(is_delaunay(tin)) << name;
    }
}

TEST_F(deltri, points_of_one_circle_keep_the_diagonal_they_have) {
    // The four points are the corners of a square of side 0.5, so each lies on the circle through
    // the other three and both diagonals are Delaunay.
    const site square = moved({{0.3, 0}, {0.7, 0.3}, {0.4, 0.7}, {0, 0.4}}, map_origin);
    for (int last = 0; last < 4; ++last) {
        begin_tin(moved({{-9, -9}, {9, 9}}, map_origin));
        for (int i = 1; i <= 4; ++i)
            add_point(square[(last + i) % 4]);
        // The first three points in make a triangle, whose edge from first to third becomes the
        // diagonal. For last = 0 the order is 1, 2, 3, 0 and the edge is 1-3. The fourth point is
        // on the circle, not in it, so nothing may be swapped.
        EXPECT_TRUE(has_edge(save(), square[(last + 1) % 4], square[(last + 3) % 4])) << last;
    }
}

TEST_F(deltri, a_swap_never_turns_a_triangle_over_nor_lets_paging_resume) {
    // The first triangle runs from its apex to the shared edge from (0, 0) to (10, 0); the second
    // has its apex below that edge.
    struct quadrilateral {
        const char* name;
        point3 apex;
        point3 below;
        bool force;
        bool fixed;
        bool swaps;
    };
    // The circle through (0, 0), (10, 0) and (5, 1) has its centre at (5, -12) and radius 13, so
    // it reaches down to y = -25: (5, -1) is inside, (5, -30) is not. In the last case the line
    // from (5, 5) to (12, -1) passes y = 0 at about x = 10.83, beyond the shared edge, so a swap
    // would turn a triangle over even when forced.
    const quadrilateral cases[] = {
        {"the far apex in the circle", {5, 1}, {5, -1}, false, false, true},
        {"the far apex outside the circle", {5, 1}, {5, -30}, false, false, false},
        {"a fixed edge", {5, 1}, {5, -1}, true, true, false},
        {"flat, its apex between the ends", {5, 0}, {5, -5}, false, false, true},
        {"flat, its apex beyond an end", {15, 0}, {5, -5}, false, false, false},
        {"forced, but not convex", {5, 5}, {12, -1}, true, false, false},
    };
    for (const auto& [name, apex, below, force, fixed, swaps] : cases) {
        for (const bool paging : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (paging ? ", paging" : ""));
            lay_triangles({{0, 0}, {10, 0}, apex, below}, {{2, 0, 1}, {1, 0, 3}});
            tin_triangle& first = *dtm.triangle_stack.head->data;
            tin_triangle& second = *dtm.triangle_stack.tail->data;
            // Edge 1 of the first triangle runs from its second corner to its third, which is the
            // shared edge. Being fixed outweighs the force that this case asks for.
            if (fixed) fix_edge(first, 1);
            dtm.memory_check = paging;
            EXPECT_EQ(swap_test(first, second, force), swaps);
            // The swap has to hand back the setting it found; if it simply switched paging on, a
            // caller that had switched it off could lose triangles it still refers to.
            EXPECT_EQ(dtm.memory_check, paging);
            dtm.memory_check = true;

            for (const tin_triangle& t : dtm.triangle_stack)
                EXPECT_GE(orientation_det(*t.vertex[0], *t.vertex[1], *t.vertex[2]), 0);
            // Data points are numbered from 8, so the first triangle begins as 10, 8, 9. A swap
            // puts the far apex, 11, in the place of 9 and keeps the other two corners where they
            // were.
            const auto& [a, b, c] = first.vertex;
            EXPECT_EQ((std::array{a->number, b->number, c->number}),
                      (std::array{10, 8, swaps ? 11 : 9}));
        }
    }
}

TEST_F(deltri, a_point_on_an_edge_only_by_rounding_splits_no_triangle_over) {
    // Below the edge from (0, 0) to (10, 0) lies a sliver whose apex is two last bits of a
    // northing low. The new point is on the sliver's left edge within rounding, but also below
    // the line through its right edge, so the sliver and its neighbour must not be split in four.
    const double bit = std::ldexp(1.0, -31);
    const auto [x, y, z] = map_origin;
    lay_triangles({{x, y}, {x + 10, y}, {x + 5, y + 5}, {x + 5, y - 2 * bit}, {x + 5, y - 5}},
                  {{0, 1, 2}, {1, 0, 3}, {0, 4, 3}, {3, 4, 1}});
    add_point({x + 2.5, y - 4 * bit});
    // Splitting one triangle in three and splitting two in four both add two, so the count of 6
    // shows only that the point went in. The determinants below tell whether a triangle was turned
    // over or made flat.
    EXPECT_EQ(dtm.triangle_stack.count, 6);
    for (const tin_triangle& t : dtm.triangle_stack)
        EXPECT_GT(orientation_det(*t.vertex[0], *t.vertex[1], *t.vertex[2]), 0);
}

TEST_F(deltri, a_point_on_a_vertex_is_marked_and_the_vertex_is_not) {
    triangulate(scattered(20));
    const point_pin vertex{data_point(3)};
    // A point 0.00005 away is taken for the vertex itself. The pin keeps that vertex in place, so
    // its address can be compared with the one returned.
    EXPECT_EQ(add_point({vertex->x + 0.00005, vertex->y}).vertex, vertex.get());
    EXPECT_EQ(insert_pt(dtm.triangle_stack, *vertex).vertex, vertex.get());
    // The new point still gets record 20, marked as coincident, but the header's count stays at
    // 20. Inserting the vertex a second time must not mark the vertex as its own duplicate.
    EXPECT_EQ(data_point(20).flags, tin_layout::coincident_bit);
    EXPECT_EQ(vertex->flags, 0);
    EXPECT_EQ(dtm.header.point_count, 20);
}

TEST_F(deltri, a_point_beyond_the_frame_or_on_it_ends_the_run) {
    triangulate(square_grid(3));
    // The frame's outer edge is at -0.02, so the first point lies on it and the second just
    // beyond. The last is so far out that its square overflows a double.
    for (const double x : {-0.02, -0.021, -1e300})
        EXPECT_EXIT(add_point({x, 5}), testing::ExitedWithCode(1),
                    "Point is not inside hull: insert_pt");
}

TEST_F(deltri, a_point_on_a_fixed_edge_leaves_two_fixed_halves) {
    const site points = moved({{0, 0}, {9.1, 3.3}, {4, 2.5}, {5, 1}, {4.55, 1.65}}, map_origin);
    triangulate({points.begin(), points.end() - 1});
    ASSERT_EQ(insert_breakline(dtm.triangle_stack, data_point(0), data_point(1)),
              breakline_result::inserted);
    // The point is the middle of the fixed edge from (0, 0) to (9.1, 3.3). At map coordinates
    // rounding may put it slightly to one side, yet it has to split the edge and not the triangle
    // beside it.
    add_point(points[4]);
    const disk_tin tin = save();
    EXPECT_TRUE(is_sound(tin));
    EXPECT_TRUE(has_fixed_edge(tin, points[0], points[4]));
    EXPECT_TRUE(has_fixed_edge(tin, points[4], points[1]));
}

TEST_F(deltri, points_added_to_a_saved_tin_leave_no_hole_near_the_border) {
    run.memory_budget = tight_budget;
    const site points = scattered(400);
    triangulate(points);
    const auto all_at_once = inside_shapes(save());

    begin_tin(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The TIN is saved and reopened before points 10, 50, 90 and so on up to 370, so later
        // points have to work on triangles read back from the file.
        if (i % 40 == 10) {
            save();
            open_for_update();
        }
        add_point(points[i]);
    }
    EXPECT_TRUE(inside_shapes(save()) == all_at_once);
}

TEST_F(deltri, the_edit_window_holds_every_triangle_that_changed) {
    triangulate(scattered(300));
    const auto before = inside_shapes(save());
    open_for_update();
    dtm.edit_window_tracking = true;
    add_point({40, 40});
    // Shapes are in whole ten-thousandths, so the window is widened by one such unit to allow for
    // their rounding.
    const rectangle window = widened(dtm.surface.edit_window, 0.0001);
    // Without this limit, a window over the whole site would pass the check below.
    EXPECT_LT(window.max_x - window.min_x, 40);
    for (const triangle_shape& shape : inside_shapes(save()))
        for (const auto& [x, y] : shape)
            EXPECT_TRUE(before.contains(shape) ||
                        contains(window, {double(x) / 1e4, double(y) / 1e4}));
}

TEST(circle, has_its_centre_and_radius_at_map_coordinates) {
    const site p = moved({{0, 0}, {6, 0}, {0, 8}, {6, 8}, {5.999999, 8}}, map_origin);
    // A triangle with a right angle has its centre in the middle of the longest side, here (3, 4)
    // from the first point, with radius 5. The centre is kept relative to that point, so map
    // coordinates do not cost it digits.
    const circle round = circumcircle(p[0], p[1], p[2]);
    EXPECT_THAT((std::array{round.to_centre.x, round.to_centre.y, round.radius}),
                testing::ElementsAre(3, 4, 5));
    // The point (6, 8) completes the rectangle and lies on the circle, which does not count as
    // inside; a millionth nearer does.
    EXPECT_FALSE(in_circle(round, p[3]));
    EXPECT_TRUE(in_circle(round, p[4]));
}

} // namespace
} // namespace qor::test
