/*
 * Runs morvat as a separate program on small surfaces and checks the elevations that it writes for
 * the places in a .dta file, together with its messages and exit state. One parameterized test
 * compares it with a brute-force search on generated surfaces; the others use a triangle whose
 * elevations can be worked out by hand. Each test writes its input first, runs the program and
 * then reads the .txt results, which the next run in the same folder would replace. The last two
 * tests look at the screen instead, one through a terminal and one by calling the drawing code
 * directly.
 */
#include "programs/morvat/query_screen.h"
#include "terrain/screens.h"
#include "tests/harness/terminal.h"
#include "tests/programs/morvat/morvat_test.h"

#include <sstream>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class elevations_anywhere : public site_variant_test {};
INSTANTIATE_TEST_SUITE_P(on, elevations_anywhere, site_variants(),
                         testing::PrintToStringParamName());

// Places without an elevation get no line in northran.txt but one message each, so the answers are
// read in step with only those places where the search finds an elevation.
TEST_P(elevations_anywhere, agree_with_a_search_of_all_triangles_also_on_vertices_and_edges) {
    site places = places_around(tin, 400);
    places.insert(places.end(), points.begin(), points.end());
    for (const disk_triangle& triangle : tin.triangles) {
        const point3& a = tin.points[triangle.vertex[0]];
        const point3& b = tin.points[triangle.vertex[1]];
        // The midpoint of an edge lies in two triangles at once, where a search that is strict
        // about its bounds could miss both.
        if (triangle.inside()) places.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    write("northran.dta", query_text(places));
    const run_result result = run_program("morvat", {"site", "north"}, GetParam().machine);
    ASSERT_TRUE(succeeded(result));

    std::istringstream answers{read("northran.txt")};
    std::size_t unanswered = 0;
    point3 answer;
    for (const point3& place : places) {
        const std::optional<double> z = brute_force_elevation(tin, place);
        unanswered += !z;
        if (!z) continue;
        ASSERT_TRUE(answers >> answer.x >> answer.y >> answer.z);
        // The results have six decimals, so rounding moves each coordinate by at most 0.0000005
        // and the place by about 0.0000007, which is still within the limit.
        ASSERT_LT(plane_distance(answer, place), 1e-6) << place.x << " " << place.y;
        // A smooth surface is held against the formula of the plane, so that this check does not
        // lean on the brute-force search.
        ASSERT_NEAR(answer.z, GetParam().rough ? *z : tilted_plane(place, GetParam().origin), 1e-6);
    }
    // A further number here would mean an answer for a place that has no elevation.
    EXPECT_FALSE(answers >> answer.x);
    EXPECT_EQ(lines_of(result.err).size(), unanswered);
}

/// "north" is the triangle (0, 0), (100, 0), (0, 100) of the tilted plane.
class elevations : public surface_test {
public:
    // The plane is z = 100 + x/4 - y/8, so (8, 8) gives 100 + 2 - 1 = 101, (40, 0) gives 110 and
    // (0, 80) gives 90.
    elevations() { build_surface({{0, 0, 100}, {100, 0, 125}, {0, 100, 87.5}}); }

    // The project goes in front of the arguments, so an empty list still names the project and
    // lacks only the surface.
    run_result morvat(std::vector<std::string> args, const run_options& options = {}) const {
        args.insert(args.begin(), "site");
        return run_program("morvat", args, options);
    }

    static constexpr std::string_view north_results =
        "       8.000000        8.000000      101.000000\r\n"
        "      40.000000        0.000000      110.000000\r\n"
        "       0.000000       80.000000       90.000000\r\n";
};

TEST_F(elevations, are_written_in_columns_and_the_rest_is_announced) {
    // Line ends do not matter, only the order of the numbers: they pair up as (8, 8), (-5, -5),
    // (40, 0), (90, 90), (0, 80) and a lone 7. Records 2 and 4 lie outside the triangle and record
    // 6 is incomplete.
    write("northran.dta", "8\n8 -5-5\n\n  4e1\t+0 90 90\r\n0 80 7");
    const run_result alone = morvat({"north"});
    EXPECT_TRUE(succeeded(alone));
    EXPECT_EQ(alone.message, "");
    EXPECT_EQ(read("northran.txt"), north_results);
    EXPECT_THAT(lines_of(alone.err),
                ElementsAre("Record: 2, -5.000000 -5.000000 OUT OF BOUNDS",
                            "90.000000 90.000000 OUT OF BOUNDS", "Record: 6, a number is missing"));
    // With /B the second place out of bounds is announced with its record number, which the plain
    // run above leaves out.
    EXPECT_THAT(morvat({"north", "/B"}).err, HasSubstr("Record: 4, 90.000000 90.000000 OUT"));
}

TEST_F(elevations, of_every_later_surface_are_compared_with_the_first) {
    for (const char* name : {"south", "west"})
        build_surface({{0, 0, 100.005}, {50, 0, 110}, {0, 50, 95.753125}}, name);
    // At (8, 8) the second plane gives 100.005 + 1.5992 - 0.6803 = 100.9239, and the last column
    // is that less the 101 of the first surface. The place (0, 80) is missing because the smaller
    // triangle ends at y = 50.
    const std::string comparison =
        "       8.000000        8.000000     101.000000      100.923900       -0.076100\r\n"
        "      40.000000        0.000000     110.000000      108.001000       -1.999000\r\n";

    // Just two surfaces without /B take their places from the file of the second; the other runs
    // take them from the file of the first. Names that are repeated, in either case of letters,
    // change nothing in the results.
    const std::pair<std::string, std::vector<std::string>> runs[] = {
        {"southran.dta", {"north", "south"}},
        {"northran.dta", {"north", "/B", "south"}},
        {"northran.dta", {"/B", "north", "west", "south"}},
        {"northran.dta", {"north", "NORTH", "north", "south"}},
        {"northran.dta", {"north", "south", "SOUTH", "south"}}};
    for (const auto& [input, args] : runs) {
        SCOPED_TRACE(testing::PrintToString(args));
        write(input, "8 8 40 0 0 80");
        const run_result result = morvat(args);
        ASSERT_TRUE(succeeded(result));
        EXPECT_EQ(read("northran.txt"), north_results);
        EXPECT_EQ(read("southran.txt"), comparison);
        EXPECT_THAT(result.err, HasSubstr("Record: 3, 0.000000 80.000000 OUT OF BOUNDS"));
        // Without this a run could find the input or the results of the one before it and pass by
        // mistake.
        for (const std::string& name : {input, {"northran.txt"}, {"southran.txt"}})
            std::filesystem::remove(file(name));
    }

    // The place (45, 45) is inside the first triangle, as 45 + 45 is below 100, but outside the
    // second, which ends at x + y = 50. The difference of 0.005 at (0, 0) is written as a bare
    // 0.0.
    write("southran.dta", "0 0 45 45");
    const run_result result = morvat({"north", "south"});
    EXPECT_EQ(read("southran.txt"),
              "       0.000000        0.000000     100.000000      100.005000 0.0\r\n");
    EXPECT_EQ(result.err, "Record: 2, 45.000000 45.000000 OUT OF BOUNDS\n");
}

TEST_F(elevations, fail_at_text_that_is_no_number) {
    // The first place is good in each text, so the message has to name record 2. The second text
    // ends in the letter O, and 1e999 is too large for a double.
    for (const char* text : {"1 1 x 2", "1 1 2 1O", "1 1 2,2", "1 1 2 nan", "1 1 1e999 2"}) {
        write("northran.dta", text);
        EXPECT_TRUE(failed_with(morvat({"north"}), "Record: 2, ")) << text;
    }
}

TEST_F(elevations, fail_without_their_files_or_room_for_them) {
    EXPECT_THAT(run_program("morvat", {}).out, HasSubstr("Usage: morvat <project> <surface>"));
    EXPECT_TRUE(failed_with(morvat({}), "Unable to find dtm files for project: site, surface: "));
    EXPECT_TRUE(
        failed_with(morvat({"east"}), "Unable to find dtm files for project: site, surface: east"));
    EXPECT_TRUE(failed_with(morvat({"north"}), "Unable to open random data file "));

    // Each result takes 49 bytes, so five of them need 245 and do not fit in 200.
    write("northran.dta", "1 1 2 2 3 3 4 4 5 5");
    EXPECT_TRUE(failed_with(morvat({"north"}, {.largest_file = 200}), "Unable to write output"));
    std::filesystem::remove(file("northran.txt"));
    // A directory of that name cannot be opened as a file, whatever rights the user has.
    std::filesystem::create_directory(file("northran.txt"));
    EXPECT_TRUE(failed_with(morvat({"north"}), "Unable to open output file "));
}

TEST_F(elevations, a_full_disk_leaves_the_earlier_results_of_every_surface) {
    build_surface({{0, 0, 100.005}, {50, 0, 110}, {0, 50, 95.753125}}, "south");
    site places;
    // These are 528 places with x + y at most 48.5, so that both surfaces have an elevation for
    // each of them.
    for (double x = 1; x < 49; x += 1.5)
        for (double y = 1; x + y < 49; y += 1.5)
            places.push_back({x, y});
    write("southran.dta", query_text(places));
    ASSERT_TRUE(succeeded(morvat({"north", "south"})));
    const long first = static_cast<long>(read("northran.txt").size());
    const long second = static_cast<long>(read("southran.txt").size());
    // So that the disk fills up in the results of either surface.
    ASSERT_GT(first, 10000);
    ASSERT_GT(second, first + 10000);

    for (run_options full_disk : {run_options{}, little_memory})
        for (const long size : full_disks(200, second)) {
            SCOPED_TRACE(formatted("no file beyond %ld bytes", size));
            full_disk.largest_file = size;
            // The lambda refers to full_disk and so sees the limit that was set just before.
            const auto run = [&] { return morvat({"north", "south"}, full_disk); };
            expect_harmless_failure({"northran.txt", "southran.txt"}, run,
                                    "Unable to write output file");
        }
}

TEST_F(elevations, are_counted_on_the_screen_while_a_warning_is_held) {
    write("northran.dta", "8 8 500 5");
    terminal screen;
    screen.start("morvat site north");
    ASSERT_TRUE(screen.shows("Record: 2, 500.000000 5.000000 OUT OF BOUNDS"));
    // The rows are taken only once the warning is on the screen, by which time the second record
    // has been counted.
    const std::vector<std::string> rows = screen.rows();
    EXPECT_THAT(rows[0], HasSubstr("Random Point Utility"));
    EXPECT_THAT(rows[13], HasSubstr("Random Elevation Utility"));
    EXPECT_THAT(rows[19], HasSubstr("Processing record: 2 "));
    EXPECT_EQ(screen.wait_for_exit(), 0);
}

TEST_F(elevations, of_two_surfaces_can_be_summed_up_side_by_side) {
    build_surface({{0, 0, 1}, {50, 0, 2}, {0, 50, 3}}, "south");
    second_surface.second_surface_name = "south";
    start_screen();
    show_two_surfaces();
    // The highest corners are 125 for the first surface and 3 for the second; both must stand in
    // the same row.
    EXPECT_THAT(screen_row(14), testing::ContainsRegex("Max. Elev.: 125.0000.*Max. Elev.: 3.0000"));
}

} // namespace
} // namespace qor::test
