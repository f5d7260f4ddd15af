/*
 * Compares the fence and ring functions with exact integer answers worked out on a small grid.
 * Grid rings are placed in the world at several origins and steps, given to the code under test as
 * closed rings of doubles, and the results are checked by edge balance or brute force. Further
 * tests use hand-picked numbers for tolerances, shared edges, rounding and duplicates. The random
 * rings and segments come from fixed seeds, so a failure comes back on the next run.
 */
#include "programs/tembris/convex_pieces.h"
#include "programs/tembris/fence.h"
#include "tests/programs/tembris/grid_fences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::PrintToString;

constexpr grid_placing at_origin{0, 0, 1};

grid_ring back_on_grid(const ring& closed, const grid_placing& placing) {
    grid_ring corners;
    // Starting at 1 leaves out the repeated last corner, and an empty ring gives an empty result.
    for (std::size_t i = 1; i < closed.size(); ++i)
        corners.push_back({std::llround((closed[i - 1].x - placing.x) / placing.step),
                           std::llround((closed[i - 1].y - placing.y) / placing.step)});
    return corners;
}

std::int64_t twice_the_area(const grid_ring& corners) {
    std::int64_t sum = 0;
    // Signed triangles fan out from the first corner, so counter-clockwise is positive: (0,0),
    // (8,0), (0,8) gives 64 for an area of 32.
    for (std::size_t i = 2; i < corners.size(); ++i)
        sum += cross(corners[0], corners[i - 1], corners[i]);
    return sum;
}

/// Convex pieces of one direction cover a ring exactly, and only once, when their edges cancel each
/// other and leave those of the ring.
void expect_convex_cover(const grid_ring& corners, const grid_placing& placing) {
    std::map<std::pair<grid_point, grid_point>, int> balance;
    const auto add_edges = [&](const grid_ring& shape, int weight) {
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const grid_point a = shape[i], b = shape[(i + 1) % shape.size()];
            // An edge is stored under its smaller end first, and its direction becomes the sign. A
            // diagonal walked one way by one piece and back by its neighbour thus adds up to 0.
            balance[std::minmax(a, b)] += a < b ? weight : -weight;
        }
    };
    // The ring goes in as if clockwise and the pieces below as if counter-clockwise, whatever
    // their real directions, so that the outer edges cancel too.
    add_edges(corners, twice_the_area(corners) > 0 ? -1 : 1);
    for (const ring& closed : decompose_ring(placing(corners))) {
        const grid_ring piece = back_on_grid(closed, placing);
        const int direction = twice_the_area(piece) < 0 ? -1 : 1;
        add_edges(piece, direction);
        for (std::size_t i = 0; i < piece.size(); ++i)
            for (const grid_point corner : piece)
                ASSERT_GE(direction * cross(piece[i], piece[(i + 1) % piece.size()], corner), 0);
    }
    // A piece that ran straight past a corner in the middle of an edge would leave a rest here, so
    // pieces must keep such corners.
    for (const auto& [edge, rest] : balance)
        ASSERT_EQ(rest, 0) << edge.first << " to " << edge.second;
}

void expect_brute_force_answers(const grid_ring& corners, const grid_placing& placing,
                                std::mt19937& random) {
    const fence area{placing(corners)};
    for (int x = 0; x <= grid_size; ++x)
        for (int y = 0; y <= grid_size; ++y)
            ASSERT_EQ(point_in_pieces(area, placing({x, y})) == placement::inside,
                      strictly_inside(corners, {x, y}))
                << x << ", " << y;

    const auto random_end = [&] {
        // A third of the ends are put on corners, so that many segments touch corners or run along
        // edges.
        return random() % 3 == 0 ? corners[random() % corners.size()] : random_grid_point(random);
    };
    for (int i = 0; i < 150; ++i) {
        const grid_point p = random_end(), q = random_end();
        // This names the side where p is not: for p outside it is true, and the question becomes
        // whether the segment gets inside.
        const bool inside = !strictly_inside(corners, p);
        const segment s{placing(p), placing(q)};
        const bool strays = reaches(inside, corners, p, q);
        // This holds one way only: clear_of_fence may refuse a segment that does not stray, but
        // must never clear one that does.
        ASSERT_FALSE(strays && clear_of_fence(s, area)) << p << " to " << q;
        // If q is already on the other side the segment certainly strays, so segment_strays_to is
        // asked only when both ends are on the same side.
        if (strictly_inside(corners, q) == inside) continue;
        ASSERT_EQ(segment_strays_to(inside ? placement::inside : placement::outside, s, area),
                  strays)
            << p << " to " << q;
    }
}

TEST(fence, pieces_are_convex_and_cover_every_simple_ring_exactly) {
    for (const grid_ring& corners : simple_rings(100))
        for (const grid_placing& placing : grid_placings) {
            SCOPED_TRACE(PrintToString(corners) + " in steps of " + PrintToString(placing.step));
            ASSERT_NO_FATAL_FAILURE(expect_convex_cover(corners, placing));
        }
}

TEST(fence, points_and_segments_get_the_answers_of_brute_force) {
    std::vector<grid_ring> rings = simple_rings(40);
    // These touch themselves: a hole behind a cut, a pinch, a corner on an edge, a spike, a line.
    // clang-format off
    rings.insert(rings.end(), {
        {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {4, 4}, {4, 8}, {8, 8}, {8, 4}, {4, 4}},
        {{0, 0}, {6, 6}, {12, 0}, {12, 12}, {6, 6}, {0, 12}},
        {{0, 0}, {12, 3}, {12, 12}, {4, 1}, {0, 12}},
        {{0, 0}, {6, 0}, {6, 6}, {12, 12}, {6, 6}, {0, 6}},
        {{0, 0}, {3, 6}, {6, 12}},
    });
    // clang-format on
    std::mt19937 random{2};
    // One generator serves all the rings, so adding a ring changes the segments tried on those
    // after it.
    for (const grid_ring& corners : rings)
        for (const grid_placing& placing : grid_placings) {
            SCOPED_TRACE(PrintToString(corners) + " in steps of " + PrintToString(placing.step));
            // Touching itself, as the added rings do, must not be taken for crossing itself.
            ASSERT_FALSE(ring_self_crosses(placing(corners)));
            ASSERT_NO_FATAL_FAILURE(expect_brute_force_answers(corners, placing, random));
        }
}

TEST(fence, the_sixth_decimal_decides_at_map_coordinates) {
    const fence area{grid_placing{500000, 4100000, 1000}({{0, 0}, {4, 0}, {4, 3}})};
    // The slanted edge rises 3 for every 4, so at 0.4 along it lies at 0.3. A millionth below that
    // is inside, and the edge itself is outside.
    EXPECT_EQ(point_in_pieces(area, {500000.4, 4100000.299999}), placement::inside);
    EXPECT_EQ(point_in_pieces(area, {500000.4, 4100000.3}), placement::outside);
    EXPECT_TRUE(segment_through_pieces({{499000, 4100000.000001}, {505000, 4100000.000001}}, area));
    EXPECT_FALSE(segment_through_pieces({{499000, 4100000}, {505000, 4100000}}, area));
}

TEST(fence, a_piece_tells_its_edge_apart_and_where_a_segment_passes) {
    const outline piece{at_origin({{0, 0}, {8, 0}, {0, 8}})};
    EXPECT_EQ(point_in_piece(piece, {1, 1}), placement::inside);
    EXPECT_EQ(point_in_piece(piece, {4, 4}), placement::on_edge);
    EXPECT_EQ(point_in_piece(piece, {9, 0}), placement::outside);

    // The slanted edge is x + y = 8, so at height 2 the segment enters at x = 6 and leaves at x =
    // 0. The hits keep the segment's own order.
    const std::optional<segment> hits = segment_through_piece({{12, 2}, {-4, 2}}, piece);
    ASSERT_TRUE(hits);
    EXPECT_TRUE(same_point(hits->first, {6, 2}) && same_point(hits->second, {0, 2}));
    // Both ends are inside, but a stretch of 0.00005 is too short to count.
    EXPECT_FALSE(segment_through_piece({{1, 1}, {1.00005, 1}}, piece));
}

TEST(fence, a_diagonal_is_marked_in_the_first_of_its_two_pieces) {
    piece_list pieces{at_origin({{0, 0}, {4, 0}, {4, 4}}), at_origin({{0, 0}, {4, 4}, {0, 4}})};
    // Flag i belongs to the edge from corner i to the next. The diagonal is the third edge of the
    // first piece and the first edge of the second, where it stays unmarked.
    EXPECT_THAT(mark_shared_edges(pieces),
                ElementsAre(ElementsAre(false, false, true), ElementsAre(false, false, false)));
    free_piece_list(pieces);
    // Clearing a vector would keep its capacity, so zero shows that the memory was given back.
    EXPECT_EQ(pieces.capacity(), 0U);
}

TEST(ring, turns_are_exact_where_the_determinant_is_all_rounding) {
    // This is the gap between neighbouring doubles from 0.5 up to 1. Once 12 is subtracted the gap
    // is sixteen times as wide, so plain arithmetic loses most of these steps. The true sign
    // depends only on whether k is above i.
    const double last_bit = std::ldexp(1.0, -53);
    for (int i = 0; i < 32; ++i)
        for (int k = 0; k < 32; ++k)
            ASSERT_EQ(exact_turn({12, 12}, {24, 24}, {0.5 + i * last_bit, 0.5 + k * last_bit}),
                      (k > i) - (k < i));
}

TEST(ring, is_closed_once_and_loses_its_duplicates) {
    const std::vector<ring> spellings{
        {{0, 0}, {4, 0}, {4, 4}},
        {{0, 0}, {4, 0}, {4, 4}, {0, 0}},
        {{0, 0}, {0, 0}, {4, 0}, {4.00009, 0}, {4, -0.00009}, {4, 4}, {0.00009, 0}, {-0.00009, 0}},
    };
    for (ring corners : spellings) {
        close_ring(corners);
        drop_duplicate_points(corners);
        std::vector<double> coordinates;
        for (const point3& corner : corners)
            coordinates.insert(coordinates.end(), {corner.x, corner.y});
        // The comparison is exact: the first of each group of near-equal points survives, and the
        // ring ends on precisely the corner it began with.
        EXPECT_THAT(coordinates, ElementsAre(0, 0, 4, 0, 4, 4, 0, 0));
    }
}

TEST(ring, knows_its_direction_area_and_convexity) {
    for (const grid_ring& corners : simple_rings(20)) {
        // With a step of 1 every coordinate is a whole number that a double holds exactly, so the
        // area needs no tolerance.
        const ring closed = grid_placing{500000, 4100000, 1}(corners);
        const std::int64_t area = twice_the_area(corners);
        EXPECT_EQ(ring_orientation(closed), area > 0 ? turn::counter_clockwise : turn::clockwise);
        EXPECT_EQ(ring_area(closed), static_cast<double>(std::abs(area)) / 2);
        EXPECT_EQ(first_corner_orientation(closed) == turn::clockwise,
                  cross(corners[0], corners[1], corners[2]) < 0);
    }
    // The first ring is a square with extra corners along its sides, and these must not split it.
    EXPECT_EQ(decompose_ring(at_origin(simple_rings(0).front())).size(), 1U);
}

TEST(ring, a_turned_rectangle_holds_its_inside_and_its_border) {
    const segment diagonal{{10, 10}, {12, 16}};
    // Turned by 45 degrees, the rectangle on this diagonal has its other corners at (14,14) and
    // (8,12), so the border counts. The point (12,10) would be a corner of the unturned one but
    // lies outside here, and one such point makes the whole answer false.
    EXPECT_TRUE(points_in_rectangle({{11, 13}, {14, 14}, {8, 12}}, diagonal, pi / 4));
    EXPECT_FALSE(points_in_rectangle({{11, 13}, {12, 10}}, diagonal, pi / 4));
}

} // namespace
} // namespace qor::test
