/*
 * Checks the trails that morvat draws with /W: from each place a line runs to a vertex, and
 * further lines follow edges downhill until none leads lower. The drawing holds these lines one
 * after another, so the tests tell the trails apart by whether a line starts where the last one
 * ended. The parameterized test walks all of them beside a separate computation of the steepest
 * edge, while the others use tiny surfaces and compare just the elevations at the line ends. The
 * program asks for a layer before it draws, so the runs are given keys as well as arguments.
 */
#include "tests/harness/drawing.h"
#include "tests/harness/keys.h"
#include "tests/programs/morvat/morvat_test.h"

#include <map>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Drop per unit of horizontal distance, positive when `to` is lower. The two points must differ in
// x or y, or this divides by zero.
double fall(const point3& from, const point3& to) {
    return (from.z - to.z) / std::hypot(from.x - to.x, from.y - to.y);
}

// An exact comparison works because the places are written with 17 significant digits, which give
// the same double back when read.
bool is_at(const point3& a, const point3& b) {
    return a.x == b.x && a.y == b.y;
}

/// Of the edges from `vertex` that are open whichever triangle a trail came through: those with no
/// outside triangle beside them. 0 when none leads down.
double steepest_fall(const disk_tin& tin, const point3& vertex) {
    // Counts, for each neighbouring vertex, the inside triangles that share the edge to it. An
    // edge within the surface gets 2 and counts; one on the border gets 1 and is passed over.
    std::map<int, int> offers;
    for (const disk_triangle& triangle : tin.triangles)
        for (const int from : triangle.vertex)
            for (const int to : triangle.vertex)
                if (!(triangle.flags & tin_layout::outside_bit) && from != to &&
                    is_at(tin.points[from], vertex))
                    ++offers[to];
    // Starting at 0 leaves out edges that rise, whose fall is negative.
    double steepest = 0;
    for (const auto& [to, count] : offers)
        if (count > 1) steepest = std::max(steepest, fall(vertex, tin.points[to]));
    return steepest;
}

class trails_anywhere : public site_variant_test {};
INSTANTIATE_TEST_SUITE_P(on, trails_anywhere, site_variants(), testing::PrintToStringParamName());

TEST_P(trails_anywhere, take_the_steepest_edge_down_until_there_is_none) {
    site drops = places_around(tin, 40);
    // A place without ground starts no trail and would put the walk through the drawing out of
    // step.
    std::erase_if(drops, [&](const point3& drop) { return !brute_force_elevation(tin, drop); });
    ASSERT_GT(drops.size(), 5U);
    write("northran.dta", query_text(drops));
    run_options options = GetParam().machine;
    // This key accepts the layer that the program offers.
    options.keys = keys::ctrl_d;
    ASSERT_TRUE(succeeded(run_program("morvat", {"site", "north", "/W"}, options)));

    const drawing lines = read_drawing(file("drainage.dxb"));
    auto line = lines.begin();
    for (const point3& drop : drops) {
        ASSERT_NE(line, lines.end());
        ASSERT_TRUE(is_at(line->points[0], drop));
        EXPECT_NEAR(line->points[0].z, *brute_force_elevation(tin, drop), 1e-6);
        // Takes the end of the line and moves on to the next one in a single step, here and in the
        // loop. The loop stops at a line that starts elsewhere, which has to be the first of the
        // next trail.
        point3 at = line++->points[1];
        for (; line != lines.end() && is_at(line->points[0], at); at = line++->points[1]) {
            ASSERT_TRUE(has_edge(tin, at, line->points[1]));
            ASSERT_GT(fall(at, line->points[1]), 0);
            // The fall may exceed the computed one, since a trail may also follow a border edge
            // when it did not come through the triangle beside it. The small allowance is for
            // rounding.
            ASSERT_GE(fall(at, line->points[1]), steepest_fall(tin, at) - 1e-12);
        }
        // A trail may stop only where no open edge leads down; stopping earlier would leave a
        // positive fall here.
        EXPECT_EQ(steepest_fall(tin, at), 0);
    }
    EXPECT_EQ(line, lines.end());
}

class trails : public surface_test {
public:
    // The switch is in lower case and stands before the surface here, unlike in the test above, so
    // both forms are covered.
    run_result drop_at(std::string_view places, const std::string& typed = keys::ctrl_d) const {
        write("northran.dta", places);
        return run_program("morvat", {"site", "/w", "north"}, {.keys = typed});
    }

    /// The elevation at the end of each line.
    std::vector<double> levels() const {
        std::vector<double> ends;
        for (const drawing_item& line : read_drawing(file("drainage.dxb")))
            ends.push_back(line.points[1].z);
        return ends;
    }

    /// Gives these flags to the inside triangles that have a vertex at this elevation.
    void mark_triangles_at(double z, int flags) const {
        const disk_tin tin = stored_surface();
        std::string bytes = read("north.tin");
        for (const disk_triangle& triangle : tin.triangles)
            for (const int vertex : triangle.vertex)
                if (vertex >= tin_layout::frame_points && tin.points[vertex].z == z &&
                    !(triangle.flags & tin_layout::outside_bit))
                    bytes[triangle.offset + tin_layout::triangle::flags] = static_cast<char>(flags);
        write("north.tin", bytes);
    }

    /// A pyramid on a square; the lowest corner is at (0, 0).
    static inline const site pyramid{
        {0, 0, 1}, {100, 0, 20}, {100, 100, 30}, {0, 100, 25}, {50, 50, 60}};
};

TEST_F(trails, end_at_the_border_of_the_triangle_they_came_through) {
    // The trail from (1, 5) reaches the corner at 10. The edge from there to the corner at 5 leads
    // down, but it is on the border of the triangle just crossed, so the trail ends after one
    // line.
    build_surface({{0, 0, 10}, {100, 0, 5}, {0, 100, 200}});
    ASSERT_TRUE(succeeded(drop_at("1 5")));
    EXPECT_THAT(levels(), ElementsAre(10));
}

TEST_F(trails, cross_trimmed_triangles_but_not_deleted_ones_nor_start_there) {
    build_surface(pyramid);
    mark_triangles_at(1, tin_layout::trimmed_bit);
    // The first drop runs to the corner at 20 and then along the lower side to the corner at 1;
    // the second is in the lower triangle and goes straight to 1. Both triangles at that corner
    // are trimmed, which stops neither.
    ASSERT_TRUE(succeeded(drop_at("95 10  10 5")));
    EXPECT_THAT(levels(), ElementsAre(20, 1, 1));

    // With the same two triangles outside, the first trail has no way on from 20 and the second
    // drop has no ground to start from.
    mark_triangles_at(1, tin_layout::outside_bit);
    const run_result result = drop_at("95 10  10 5");
    ASSERT_TRUE(succeeded(result));
    EXPECT_THAT(levels(), ElementsAre(20));
    EXPECT_THAT(lines_of(result.err), ElementsAre("Record: 2, 10.000000 5.000000 OUT OF BOUNDS"));
}

TEST_F(trails, start_only_where_there_is_ground) {
    build_surface({{0, 0, 10}, {100, 0, 20}, {50, 40, 30}, {50, 100, no_elevation}});
    // The place (50, 60) is on the edge up to the point without elevation, so it has no ground
    // although it is within the outline. The last two places are on edges that do have elevations,
    // and both run down to the corner at 10.
    const run_result result = drop_at("2 90  50 60  -1 0  10 0  25 20");
    ASSERT_TRUE(succeeded(result));
    EXPECT_THAT(lines_of(result.err), ElementsAre("Record: 1, 2.000000 90.000000 OUT OF BOUNDS",
                                                  "Record: 2, 50.000000 60.000000 OUT OF BOUNDS",
                                                  "Record: 3, -1.000000 0.000000 OUT OF BOUNDS"));
    EXPECT_THAT(levels(), ElementsAre(10, 10));
    EXPECT_FALSE(has("northran.txt"));
}

TEST_F(trails, go_on_the_layer_that_the_user_names) {
    build_surface(pyramid);
    // The first name has a space in it and is refused, so the question comes again. The second
    // loses its leading space and is stored in capitals.
    const run_result result = drop_at("95 10", "a b" + keys::ctrl_d + " drain" + keys::ctrl_d);
    ASSERT_TRUE(succeeded(result));
    EXPECT_THAT(result.err, HasSubstr("Invalid layer name <A B>, for water drop"));
    EXPECT_EQ(result.message, "DRAIN");
    EXPECT_EQ(stored_defaults().ran.water_drop_layer.str(), "DRAIN");
    EXPECT_EQ(read_drawing(file("drainage.dxb")).at(0).layer, "DRAIN");

    // Escape drops what was typed and keeps the stored name, while having no keys at all is an
    // error.
    EXPECT_EQ(drop_at("95 10", "other" + keys::escape).message, "DRAIN");
    EXPECT_TRUE(failed_with(drop_at("95 10", ""), "No keyboard input."));
}

TEST_F(trails, fail_when_the_drawing_cannot_be_written_and_leave_the_earlier_one) {
    build_surface(pyramid);
    write("northran.dta", query_text(scattered(600)));
    const std::vector<std::string> args{"site", "north", "/W"};
    ASSERT_TRUE(succeeded(run_program("morvat", args, {.keys = keys::ctrl_d})));
    const long whole = static_cast<long>(read("drainage.dxb").size());
    // The drawing must be well above the smallest limit, so that there are sizes at which writing
    // it breaks off midway.
    ASSERT_GT(whole, 20000);

    // The run keeps the layer in a copy of the defaults file, which a limit on the size of files
    // below the size of that file would not allow.
    const long options = static_cast<long>(read("site.dft").size());
    for (run_options full_disk : {run_options{}, little_memory})
        for (const long size : full_disks(options, whole)) {
            SCOPED_TRACE(formatted("no file beyond %ld bytes", size));
            full_disk.keys = keys::ctrl_d;
            full_disk.largest_file = size;
            expect_harmless_failure(
                {"drainage.dxb"}, [&] { return run_program("morvat", args, full_disk); },
                "Disk may be full.");
        }

    std::filesystem::remove(file("drainage.dxb"));
    std::filesystem::create_directory(file("drainage.dxb"));
    EXPECT_TRUE(failed_with(drop_at("95 10"), "Unable to open drainage file for output"));
}

} // namespace
} // namespace qor::test
