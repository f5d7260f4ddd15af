/*
 * Checks the TIN checker against a surface small enough to work out by hand. The tables of points
 * and corners are turned into the bytes of both files, read_tin brings them back, and the tests
 * then question the result or damage it in memory. Links and twins are derived from the corners,
 * so the order of that table decides every offset and index used later. The files are written anew
 * by square_at, which gives each case an undamaged start.
 */
#include "tests/harness/tin_checker.h"

#include "tests/harness/sites.h"

#include <gtest/gtest-spi.h>

#include <cmath>
#include <cstdint>

namespace qor::test {
namespace {

using namespace tin_layout;
using testing::HasSubstr;

// A square of four points, 8 to 11, inside the frame. The diagonal from 8 to 10 divides it into
// the last two triangles.
const site square{{0, 0, 1}, {10, 0, 2}, {10, 10, 5}, {0, 10, 3}};
// The points 0 to 3 are the outer corners, 0.02 away from the square, and 4 to 7 an inner ring at
// 0.01. Their order gives the point numbers that the corners below refer to.
const site frame{{-0.02, -0.02}, {10.02, -0.02}, {10.02, 10.02}, {-0.02, 10.02},
                 {10.01, -0.01}, {-0.01, 10.01}, {-0.01, -0.01}, {10.01, 10.01}};
// Counter-clockwise throughout. The first eight triangles lie between the two rings of the frame,
// the next eight between the frame and the square. Edge n runs from corner n to the next one, so
// neighbours hold a shared edge in opposite directions.
constexpr std::array<std::array<int, 3>, 18> corners{{{0, 1, 6},
                                                      {6, 1, 4},
                                                      {1, 2, 4},
                                                      {4, 2, 7},
                                                      {2, 3, 7},
                                                      {7, 3, 5},
                                                      {3, 0, 5},
                                                      {5, 0, 6},
                                                      {6, 4, 8},
                                                      {8, 4, 9},
                                                      {4, 7, 9},
                                                      {9, 7, 10},
                                                      {7, 5, 10},
                                                      {10, 5, 11},
                                                      {5, 6, 11},
                                                      {11, 6, 8},
                                                      {8, 9, 10},
                                                      {8, 10, 11}}};
// The diagonal is edge 2 of the lower triangle, from 10 to 8, and edge 0 of the upper one, from 8
// to 10. The damages below rely on these indices.
constexpr int lower = 16;
constexpr int upper = 17;

/// A free slot comes before the triangles.
int offset_of(int index) {
    // Index 0 thus lies at 192 + 31 = 223, behind the free slot at 192.
    return head::size + triangle::size * (index + 1);
}

// Finds the neighbours by searching the whole table for each edge in reverse. The fields add up to
// 12 + 12 + 3 + 3 + 1 = 31 bytes, the size of a record, and must stay in this order.
std::string triangle_bytes(const std::array<int, 3>& own) {
    std::array<int, 3> link{};
    std::array<std::uint8_t, 3> twin{};
    std::array<std::uint8_t, 3> edge_flags{};
    for (int edge = 0; edge < 3; ++edge) {
        const int from = own[edge];
        const int to = own[(edge + 1) % 3];
        // This fixes the hull and the edges within the frame, but not those from the frame to the
        // square.
        if (from < frame_points && to < frame_points) edge_flags[edge] = fixed_bit;
        for (int other = 0; other < std::ssize(corners); ++other) {
            for (std::uint8_t back = 0; back < 3; ++back) {
                // An edge on the hull finds no match, as 0 to 1 of the first triangle: its link
                // stays 0 and it gets no on-disk bit.
                if (corners[other][back] != to || corners[other][(back + 1) % 3] != from) continue;
                link[edge] = offset_of(other);
                twin[edge] = back;
                edge_flags[edge] |= on_disk_bit;
            }
        }
    }
    // The frame has the lowest numbers, so the smallest corner tells whether the triangle touches
    // it.
    const std::uint8_t flags = std::ranges::min(own) < frame_points ? outside_bit : 0;
    return bytes_of(own, link, twin, edge_flags, flags);
}

class tin_checker : public scratch_test {
public:
    // Writes both files around the given origin, replacing earlier ones, and reads them back. The
    // point count of 4 leaves out the frame, whereas the 12 slots include it; one page of 50 holds
    // them all.
    static disk_tin square_at(const point3& origin) {
        std::string head = bytes_of(11.1, 4, origin.x, origin.y, origin.x + 10, origin.y + 10);
        head.resize(head::size);
        head = patched(patched(head, head::point_pages, bytes_of(std::int16_t{1})),
                       head::point_slots, bytes_of(12));
        // Behind the marker the record is filled with junk, so a reader that took the slot for a
        // triangle would be found out.
        std::string records =
            bytes_of(free_slot) + std::string(triangle::size - sizeof free_slot, 'x');
        for (const auto& triangle : corners)
            records += triangle_bytes(triangle);
        write_file("square.tin", head + records);

        std::string points;
        int number = 0;
        for (const site& part : {frame, square})
            for (const point3& p : moved(part, origin))
                points += bytes_of(p, number++, std::uint8_t{0}, std::uint8_t{0});
        write_file("square.pnt", points);
        return read_tin("square");
    }
};

TEST_F(tin_checker, accepts_and_reads_a_sound_surface_wherever_it_lies) {
    for (const point3& origin : {point3{}, map_origin}) {
        const disk_tin tin = square_at(origin);
        const site at = moved(square, origin);
        EXPECT_TRUE(is_sound(tin));
        EXPECT_TRUE(is_delaunay(tin));

        EXPECT_TRUE(has_edge(tin, at[2], at[0]));
        EXPECT_FALSE(has_edge(tin, at[1], at[3]));
        EXPECT_FALSE(has_fixed_edge(tin, at[2], at[0]));
        EXPECT_TRUE(has_fixed_edge(tin, tin.points[1], tin.points[0]));
        EXPECT_THAT(inside_shapes(tin, origin),
                    testing::ElementsAre(triangle_shape{{{0, 0}, {0, 100000}, {100000, 100000}}},
                                         triangle_shape{{{0, 0}, {100000, 0}, {100000, 100000}}}));

        // Before the move, z is 1 + 0.1x + 0.3y below the diagonal and 1 + 0.2x + 0.2y above it:
        // 2.4 at (8, 2) and 3 at (2, 8). The first three points lie on a corner or an edge, where
        // the borders must count as inside.
        const site known{{10, 10, 5}, {5, 5, 3}, {0, 5, 2}, {8, 2, 2.4}, {2, 8, 3}};
        for (const point3& p : moved(known, origin))
            EXPECT_NEAR(brute_force_elevation(tin, p).value_or(0), p.z, 1e-9);
        // A triangle of the frame covers this place, but it is outside and must give no elevation.
        EXPECT_FALSE(brute_force_elevation(tin, {origin.x - 1e-6, origin.y + 5}));
    }
}

TEST_F(tin_checker, notices_each_single_fault) {
    // Each damage is paired with a part of the message it must cause. For the missing neighbour
    // both sides of the edge between 6 and 4 are cut, since a single cut would leave a link that
    // does not lead back.
    const std::pair<const char*, void (*)(disk_tin&)> faults[] = {
        {"not in the point file", [](auto& t) { t.triangles[lower].vertex[1] = 12; }},
        {"whose record says 0", [](auto& t) { t.point_numbers[9] = 0; }},
        {"not a number", [](auto& t) { t.points[9].z = NAN; }},
        {"marked as coincident", [](auto& t) { t.point_flags[9] = coincident_bit; }},
        {"is flat",
         [](auto& t) {
             // The middle of the diagonal, in line with 8 and 10, so the lower triangle has no
             // area.
             t.points[9] = {5, 5};
         }},
        {"runs clockwise",
         [](auto& t) {
             // Beyond the diagonal, as y is greater than x, which turns the lower triangle around.
             t.points[9] = {4, 6};
         }},
        {"is locked", [](auto& t) { t.triangles[lower].flags = locked_bit; }},
        {"touches the frame", [](auto& t) { t.triangles[9].flags = trimmed_bit; }},
        {"unknown flags", [](auto& t) { t.triangles[lower].edge_flags[0] |= 1; }},
        {"has no neighbour", [](auto& t) { t.triangles[8].link[0] = t.triangles[1].link[2] = 0; }},
        {"on the hull but", [](auto& t) { t.triangles[0].edge_flags[0] |= on_disk_bit; }},
        {"memory reference", [](auto& t) { t.triangles[lower].edge_flags[2] = 0; }},
        {"no triangle", [](auto& t) { t.triangles[lower].link[2] = head::size; }},
        {"no triangle", [](auto& t) { t.triangles.pop_back(); }},
        {"impossible twin", [](auto& t) { t.triangles[lower].twin[2] = 3; }},
        {"does not lead back", [](auto& t) { t.triangles[upper].twin[0] = 1; }},
        {"does not lead back", [](auto& t) { t.triangles[upper].link[0] = offset_of(3); }},
        {"other ends", [](auto& t) { t.triangles[upper].vertex[1] = 9; }},
        {"on one side only", [](auto& t) { t.triangles[upper].edge_flags[0] |= fixed_bit; }},
        {"does not fit the extents", [](auto& t) { t.extents.max_y = 11; }},
        {"areas add up to 0", [](auto& t) { t.triangles.clear(); }},
        {"point_count is 5", [](auto& t) { t.point_count = 5; }},
        {"point_slots is 11", [](auto& t) { t.point_slots = 11; }},
        {"point_pages is 0", [](auto& t) { t.point_pages = 0; }},
    };
    for (const auto& [text, damage] : faults) {
        disk_tin tin = square_at({});
        damage(tin);
        const testing::AssertionResult result = is_sound(tin);
        EXPECT_FALSE(result) << text;
        // The text is compared too, so that a surface refused for another reason does not pass.
        EXPECT_THAT(result.message(), HasSubstr(text));
    }
}

TEST_F(tin_checker, notices_a_file_that_ends_inside_a_record) {
    square_at({});
    std::filesystem::resize_file("square.pnt", 12 * point::size - 1);
    EXPECT_NONFATAL_FAILURE(read_tin("square"), ".pnt ends inside a record");
    // Restores the shortened point file, so that the next failure comes from the .tin alone.
    square_at({});
    std::filesystem::resize_file("square.tin", offset_of(upper) + triangle::size - 1);
    EXPECT_NONFATAL_FAILURE(read_tin("square"), ".tin ends inside a record");
}

TEST_F(tin_checker, finds_a_point_just_inside_a_circle_unless_the_edge_is_fixed) {
    for (const point3& origin : {point3{}, map_origin}) {
        disk_tin tin = square_at(origin);
        // The thin triangles around the square would magnify the move.
        for (disk_triangle& t : tin.triangles)
            t.edge_flags.fill(fixed_bit | on_disk_bit);
        // The diagonal is now the one edge left to test; its two records must agree.
        tin.triangles[lower].edge_flags[2] = tin.triangles[upper].edge_flags[0] = on_disk_bit;
        // The circle through 8, 9 and 10 has its centre at (5, 5) and also passes through 11 at
        // (0, 10). Moving 11 to the right brings it inside: 1e-8 is still tolerated, 2e-8 is
        // reported.
        tin.points[11].x += 1e-8;
        EXPECT_TRUE(is_delaunay(tin));
        tin.points[11].x += 1e-8;
        EXPECT_THAT(is_delaunay(tin).message(), HasSubstr("the point 11 "));

        tin.triangles[lower].edge_flags[2] = tin.triangles[upper].edge_flags[0] =
            fixed_bit | on_disk_bit;
        EXPECT_TRUE(is_delaunay(tin));
    }
}

} // namespace
} // namespace qor::test
