/*
 * Walks straight lines through a triangulated surface and checks each edge crossing against a slow
 * search over all triangles. A walk starts with trace_start, then alternates trace_next, which
 * finds the crossing, and trace_advance, which steps over it, until trace_next gives null. The
 * walk object carries the current triangle, the crossing and the clipped line between these calls.
 * Lines through vertices, along edges and along the sides of the extents get most of the
 * attention, as rounding decides there which triangle comes next.
 */
#include "terrain/segment_walk.h"

#include "tests/terrain/tin_fixture.h"

#include <random>

namespace qor::test {
namespace {

/// The distances from the line's start at which edges meet it, by trying every edge.
std::vector<double> expected_stations(const disk_tin& tin, const segment& line) {
    // The line must have two different ends, since this length is divided by.
    const double length = plane_distance(line.first, line.second);
    // The determinant is twice the area of a triangle with the line as its base, so dividing by
    // the length leaves the signed distance of the point from the line.
    const auto across = [&](const point3& p) {
        return orientation_det(line.second, p, line.first) / length;
    };
    std::vector<double> stations;
    for (const disk_triangle& t : tin.triangles) {
        for (int i = 0; i < 3; ++i) {
            const point3& a = tin.points[t.vertex[i]];
            const point3& b = tin.points[t.vertex[(i + 1) % 3]];
            const bool on_line = std::abs(across(a)) < 1e-8;
            // An edge counts if its first end is on the line or if it passes from the negative to
            // the positive side. A shared edge runs in opposite directions in its two triangles,
            // so a plain crossing is found once. An edge that merely ends on the line is skipped,
            // because that vertex is also the first end of another edge.
            if (!on_line && !(across(a) < 0 && across(b) > 1e-8)) continue;
            // With distances of -2 and 6 the crossing lies at -2 / (-2 - 6) = 0.25 of the way from
            // a to b.
            const double part = on_line ? 0 : across(a) / (across(a) - across(b));
            const vector3 u = vector_between(line.first, line.second);
            // Projects the meeting point on the line. The result may be negative or exceed the
            // length, as the edges are tried against the endless line; inner drops those.
            stations.push_back(((a.x - line.first.x + part * (b.x - a.x)) * u.x +
                                (a.y - line.first.y + part * (b.y - a.y)) * u.y) /
                               length);
        }
    }
    std::ranges::sort(stations);
    return stations;
}

/// Without repeats, and without the two ends.
std::vector<double> inner(const std::vector<double>& stations, double length) {
    // Needs sorted input, as each station is compared with the last one kept. For a length of 10,
    // the stations -3, 0, 4, 4, 7, 10 and 12 leave 4 and 7.
    std::vector<double> kept;
    for (const double station : stations)
        if (station > (kept.empty() ? 0 : kept.back()) + 1e-6 && station < length - 1e-6)
            kept.push_back(station);
    return kept;
}

class walks : public anywhere_test {
public:
    // Walks the whole line and checks every step. It returns void because the fatal assertion
    // needs that, and a caller learns of a failure through HasFailure.
    static void follow(segment_walk& walk, const disk_tin& tin, const segment& line) {
        ASSERT_NE(trace_start(walk, line), nullptr);
        EXPECT_TRUE(point_in_triangle(*walk.walk_current, line.first));
        std::vector<double> stations;
        while (trace_next(walk)) {
            stations.push_back(plane_distance(line.first, walk.crossing));
            // Elevations are compared just where a triangle of the surface borders the edge;
            // between two outside triangles the plane is not expected.
            if (is_inside(*walk.walk_current) || is_inside(*walk.walk_next)) {
                EXPECT_NEAR(walk.crossing.z, tilted_plane(walk.crossing, origin()), 1e-6);
            }
            // After the step, the entry edge of the new current triangle must be the edge that was
            // just crossed, seen from its other side.
            trace_advance(walk);
            EXPECT_TRUE(same_segment(edge_segment(*walk.walk_current, walk.walk_entry_edge),
                                     walk.walk_edge));
        }
        EXPECT_FALSE(walk.walk_outside);
        EXPECT_TRUE(point_in_triangle(*walk.walk_current, line.second));
        const double length = plane_distance(line.first, line.second);
        // Repeats are removed on both sides, since a walk through a vertex may report the same
        // place more than once.
        EXPECT_THAT(inner(stations, length),
                    testing::Pointwise(testing::DoubleNear(1e-6),
                                       inner(expected_stations(tin, line), length)));
    }
};

TEST_P(walks, meet_every_edge_from_vertices_through_vertices_and_along_edges) {
    for (const site& points : {scattered(100), square_grid(7, 0.7), square_grid(7, 10, 45)}) {
        const disk_tin tin = open_for_reading(here(points));
        std::mt19937 random{3};
        // Gives a vertex two times in three and otherwise the middle of an edge. The fixed seed
        // and the plain remainders yield the same lines on every run.
        const auto any_place = [&] {
            const disk_triangle* t = nullptr;
            while (!t || !t->inside())
                t = &tin.triangles[random() % tin.triangles.size()];
            const int edge = static_cast<int>(random() % 3);
            const point3& a = tin.points[t->vertex[edge]];
            const point3& b = tin.points[t->vertex[(edge + 1) % 3]];
            return random() % 3 ? a : point3{(a.x + b.x) / 2, (a.y + b.y) / 2};
        };
        segment_walk walk;
        // One walk object serves all the lines, so trace_start must not depend on what the line
        // before left in it.
        for (int i = 0; i < 300 && !HasFailure(); ++i) {
            const segment line{any_place(), any_place()};
            SCOPED_TRACE(i);
            if (!same_point(line.first, line.second)) follow(walk, tin, line);
        }
    }
}

TEST_P(walks, over_a_short_part_of_an_edge_meet_nothing_beyond_their_ends) {
    const disk_tin tin = open_for_reading(here(scattered(100, 1000)));
    segment_walk walk;
    for (const disk_triangle& t : tin.triangles) {
        if (!t.inside()) continue;
        const point3& a = tin.points[t.vertex[0]];
        const vector3 u = vector_between(a, tin.points[t.vertex[1]]);
        // The line covers 10 % to 11 % of an edge: on an edge 1000 long, from 100 to 110. The ends
        // of that edge lie on the same line but outside this part, so they must not be reported as
        // crossings.
        const segment line{{a.x + 0.1 * u.x, a.y + 0.1 * u.y},
                           {a.x + 0.11 * u.x, a.y + 0.11 * u.y}};
        ASSERT_NE(trace_start(walk, line), nullptr);
        for (; trace_next(walk); trace_advance(walk))
            ASSERT_TRUE(in_box(line.first, line.second, walk.crossing)) << t.offset;
        ASSERT_TRUE(point_in_triangle(*walk.walk_current, line.second)) << t.offset;
    }
}

TEST_P(walks, are_clipped_to_the_extents_and_may_lie_on_their_sides) {
    const disk_tin tin = open_for_reading(here(square_grid(4)));
    // The grid spans 0 to 30 both ways. The line from (-10, 0) to (10, 10) rises by half, so it
    // enters at (0, 5). Two lines touch just the corner (0, 0) and shrink to a point, while the
    // one from (-5, 4) to (4, -5) passes the corner by about 0.7 and is outside.
    const std::pair<segment, std::optional<segment>> cases[] = {
        {{at(1, 2), at(3, 4)}, {{at(1, 2), at(3, 4)}}},
        {{at(-10, 0), at(10, 10)}, {{at(0, 5), at(10, 10)}}},
        {{at(40, 40), at(-7, -7)}, {{at(30, 30), at(0, 0)}}},
        {{at(-5, 0), at(45, 0)}, {{at(0, 0), at(30, 0)}}},
        {{at(0, 45), at(0, -5)}, {{at(0, 30), at(0, 0)}}},
        {{at(30, 45), at(30, 5)}, {{at(30, 30), at(30, 5)}}},
        {{at(-5, 5), at(5, -5)}, {{at(0, 0), at(0, 0)}}},
        {{at(-13.36, 7.78), at(6.68, -3.89)}, {{at(0, 0), at(0, 0)}}},
        {{at(-5, 4), at(4, -5)}, std::nullopt},
        {{at(31, 0), at(31, 30)}, std::nullopt},
    };
    for (segment_walk walk; const auto& [line, clipped] : cases) {
        SCOPED_TRACE(testing::Message() << line.first.x << ' ' << line.first.y);
        ASSERT_EQ(trace_start(walk, line) != nullptr, clipped.has_value());
        EXPECT_EQ(walk.walk_outside, !clipped);
        if (!clipped) continue;
        EXPECT_TRUE(same_point(walk.walk_segment.first, clipped->first, 1e-8));
        EXPECT_TRUE(same_point(walk.walk_segment.second, clipped->second, 1e-8));
        // A line shrunk to a point still has a starting triangle but nothing to cross. It cannot
        // go through follow, which divides by the length.
        if (same_point(clipped->first, clipped->second))
            EXPECT_EQ(trace_next(walk), nullptr);
        else
            follow(walk, tin, *clipped);
    }
}

TEST_P(walks, from_a_vertex_begin_in_the_triangle_that_faces_the_end) {
    open_for_reading(here(square_grid(5)));
    segment_walk walk;
    for (const point3& end : {at(39, 23), at(1, 17), at(23, 1), at(18, 39)}) {
        const tin_triangle& first = *trace_start(walk, {at(20, 20), end});
        // The edge after the shared vertex joins the other two: for vertex 0 it is edge 1, from
        // vertex 1 to vertex 2. A line that leaves the vertex into this triangle must cross that
        // edge.
        const int opposite = after(coincident_vertex(first, at(20, 20)).value());
        EXPECT_EQ(trace_classify_edge(walk, first, opposite), segment_class::crossing);
        trace_back_edge(walk, first, opposite);
        EXPECT_TRUE(same_segment(walk.walk_edge, edge_segment(first, before(opposite))));
    }
}

INSTANTIATE_TEST_SUITE_P(segment_walk, walks, all_circumstances, circumstances_name);

using grazing_walk = tin_test;

TEST_F(grazing_walk, begins_at_its_start_when_only_the_front_end_of_the_edge_is_on_the_line) {
    // The start lies a hair to the left of the first edge, whose ends are a hair off the line.
    lay_triangles({{-100, 1e-9}, {1, -2e-11}, {0, 10}, {0, -10}, {10, 1}},
                  {{0, 1, 2}, {1, 0, 3}, {1, 3, 4}, {2, 1, 4}});
    segment_walk walk{.walk_current = triangle_pin{dtm.triangle_stack.head->data}};
    // At x = 0 the edge from point 0 to point 1 lies at about y = -1e-11. Point 1 is just 2e-11
    // off the line, whereas point 0 is 1e-9 off.
    const tin_triangle* first = trace_start(walk, {{0, 0}, {2, 0}});
    ASSERT_NE(first, nullptr);
    // Point 0 belongs to just the two triangles beside that edge, so this rules out a start in one
    // of those ahead, beyond point 1.
    EXPECT_TRUE(vertex_index(*first, data_point(0)));
    ASSERT_NE(trace_next(walk), nullptr);
    EXPECT_EQ(walk.crossing.x, 1);
}

} // namespace
} // namespace qor::test
