/*
 * Tests three contour helpers directly on small chunks with results worked out by hand: one thins
 * out vertices, one counts the pieces a long segment needs, and one fills a segment with points.
 */
#include "programs/pashin/spacing.h"
#include "tests/harness/sites.h"

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr double ten_degrees = pi / 18;

TEST(weeding, takes_a_vertex_only_when_both_neighbours_are_near_and_in_line) {
    // Near means less than 2 from the last vertex that was kept. In the row of six, 1 goes, 2
    // stays because it is exactly 2 from 0, 3 goes and 4 stays for the same reason. A rise of 0.16
    // over 1 bends the line by about 9.1 degrees, one of 0.2 by about 11.3.
    const struct {
        const char* what;
        contour_chunk chunk;
        std::vector<double> kept_x;
    } cases[] = {
        {"every second of a row", {{0}, {1}, {2}, {3}, {4}, {5}}, {0, 2, 4, 5}},
        {"a run of close ones", {{0}, {0.5}, {1}, {1.5}, {2}, {2.5}}, {0, 2, 2.5}},
        {"far predecessor", {{0}, {2}, {3}}, {0, 2, 3}},
        {"far successor", {{0}, {1}, {3}}, {0, 1, 3}},
        {"9 degrees to the left", {{0}, {1}, {2, 0.16}}, {0, 2}},
        {"9 degrees to the right", {{0}, {1}, {2, -0.16}}, {0, 2}},
        {"11 degrees to the left", {{0}, {1}, {2, 0.2}}, {0, 1, 2}},
        {"11 degrees to the right", {{0}, {1}, {2, -0.2}}, {0, 1, 2}},
        {"a turn back", {{0}, {1}, {0.5}}, {0, 1, 0.5}},
        {"one segment", {{0}, {1}}, {0, 1}},
        {"one vertex", {{0}}, {0}},
    };
    for (const auto& [what, vertices, kept_x] : cases) {
        for (const point3& origin : {point3{}, map_origin}) {
            contour_chunk chunk = moved(vertices, origin);
            EXPECT_EQ(weed_vertices(chunk, 2, ten_degrees), vertices.size() - kept_x.size());
            std::vector<double> x;
            for (const point3& vertex : chunk)
                x.push_back(vertex.x - origin.x);
            EXPECT_EQ(x, kept_x) << what;
        }
    }
}

TEST(supplementing, halves_until_no_piece_is_longer_in_plan) {
    // The length in plan is 10; the rise of 500 does not count. A limit of 3 takes two halvings,
    // 10 to 5 to 2.5, so 4 pieces, while a limit of 0 gives one.
    const std::pair<double, double> pieces_by_distance[] = {{0, 1}, {10, 1},  {9.9, 2}, {5, 2},
                                                            {3, 4}, {2.5, 4}, {2.4, 8}};
    for (const auto& [distance, pieces] : pieces_by_distance)
        EXPECT_EQ(supplement_pieces({0, 0, 0}, {6, 8, 500}, distance), pieces) << distance;
}

TEST(even_points, are_spread_at_the_elevation_of_the_first) {
    contour_chunk chunk{{0, 0, 5}, {6, 8, 9}, {7, 8, 9}};
    insert_even_points(chunk, 2, 3);
    insert_even_points(chunk, 1, 3);
    // The new points stand at quarters of the first segment, 1.5 and 2 apart in x and y, and do
    // not climb towards 9.
    EXPECT_THAT(chunk, ElementsAre(FieldsAre(0, 0, 5), FieldsAre(1.5, 2, 5), FieldsAre(3, 4, 5),
                                   FieldsAre(4.5, 6, 5), FieldsAre(6, 8, 9), FieldsAre(7, 8, 9)));
}

} // namespace
} // namespace qor::test
