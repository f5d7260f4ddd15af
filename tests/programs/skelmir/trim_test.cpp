/*
 * Checks trimming, which takes wide triangles off the border of a surface, against a slow but
 * simple model of the same rule. The model walks inward from the frame over an untrimmed TIN, and
 * its file offsets are compared with the flags in the .tin and the list in north.trm. That list
 * ties the runs together: a trim uses it to undo the one before, and an edit removes it, which
 * makes the trim final.
 */
#include "tests/harness/terminal.h"
#include "tests/programs/skelmir/skelmir_test.h"

namespace qor::test {
namespace {

using namespace tin_layout;

using trimming = skelmir_test;

// Offsets in the file identify the triangles, because north.trm lists them in the same way.
std::set<long> trimmed_in(const disk_tin& tin) {
    std::set<long> offsets;
    for (const disk_triangle& t : tin.triangles)
        if (t.trimmed()) offsets.insert(t.offset);
    return offsets;
}

// The diameter of the circle through the three corners, in plan: the product of the sides over
// twice the area. Sides 8, 10 and 6 give 480 / 48 = 10. The determinant is signed, so the corners
// have to run counterclockwise for a positive result.
double diameter_of(const disk_tin& tin, const disk_triangle& t) {
    const point3& a = tin.points[t.vertex[0]];
    const point3& b = tin.points[t.vertex[1]];
    const point3& c = tin.points[t.vertex[2]];
    return plane_distance(a, b) * plane_distance(b, c) * plane_distance(c, a) /
           orientation_det(a, b, c);
}

/// The wide triangles that have a way to the frame through their like, in an untrimmed TIN.
std::set<long> to_be_trimmed(const disk_tin& tin, double diameter) {
    std::set<long> reached;
    // The walk starts from the triangles with a corner on the frame; these count as reached but
    // are not themselves to be trimmed.
    for (const disk_triangle& t : tin.triangles)
        if (std::ranges::min(t.vertex) < frame_points) reached.insert(t.offset);
    const auto is_reached = [&](long offset) { return reached.contains(offset); };

    std::set<long> wide;
    // Passes repeat until one adds nothing: `known` takes the present count, and its former value
    // is compared with it. A wide triangle met before its neighbour is reached is thus picked up
    // in a later pass.
    for (std::size_t known = 0; std::exchange(known, reached.size()) != reached.size();) {
        for (const disk_triangle& t : tin.triangles) {
            // A diameter equal to the limit stays, as in the program.
            if (!t.inside() || diameter_of(tin, t) <= diameter) continue;
            if (!std::ranges::any_of(t.link, is_reached)) continue;
            reached.insert(t.offset);
            wide.insert(t.offset);
        }
    }
    return wide;
}

TEST_F(trimming, each_trim_undoes_the_last_and_takes_the_wide_triangles_along_the_border) {
    build_surface(moved(scattered(1200), map_origin));
    std::string deletions;
    for (const point3& p : moved(scattered(200, 97, 5), map_origin))
        deletions += segment_command("DL", p, {p.x + 2, p.y + 1});
    const disk_tin whole = surface_after(edit(deletions));

    std::map<double, file_contents> first_results;
    for (const double diameter : {12.0, 30.0, 7.5, 12.0, 1e9, 30.0}) {
        // A diameter that comes round again, 12 or 30, runs with little memory and has to give the
        // same files as the first time.
        const run_options memory = first_results.contains(diameter) ? little_memory : run_options{};
        const disk_tin tin = surface_after(trim(std::to_string(diameter), memory));
        // The model starts from the untrimmed surface each time, so a trim that failed to undo the
        // last one would show as extra triangles.
        const std::set<long> expected = to_be_trimmed(whole, diameter);
        EXPECT_EQ(expected.empty(), diameter == 1e9);
        EXPECT_EQ(trimmed_in(tin), expected);
        EXPECT_EQ(number_at<std::int16_t>(tin.head, head::trimmed), 1);

        const std::string list = read("north.trm");
        std::multiset<long> listed;
        // Four bytes to an offset. The multiset keeps repeats, so a triangle listed twice would
        // fail the comparison.
        for (std::size_t at = 0; at < list.size(); at += 4)
            listed.insert(number_at<std::int32_t>(list, at));
        EXPECT_TRUE(std::ranges::equal(listed, expected));
        // For a known diameter emplace changes nothing and hands back the first result.
        EXPECT_TRUE(first_results.emplace(diameter, surface_files()).first->second ==
                    surface_files());
    }
}

TEST_F(trimming, the_undo_reaches_the_first_record_and_passes_over_stray_offsets) {
    const disk_tin whole = build_surface(scattered(400));
    ASSERT_EQ(whole.triangles[0].offset, head::size);
    ASSERT_TRUE(succeeded(trim("15")));
    std::string bytes = read("north.tin");
    // Sets the flag of the first triangle by hand, so that the lowest valid offset, head::size, is
    // certain to have something to undo.
    bytes[head::size + triangle::flags] |= static_cast<char>(trimmed_bit);
    write("north.tin", bytes);
    // Ahead of the real list go offsets before the records, one byte into a record and far past
    // the end; the undo has to skip these and still act on the valid ones after them.
    write("north.trm",
          bytes_of(-triangle::size, 0, 37, head::size + 1, 1 << 30, 0x7FFFFFFF, head::size) +
              read("north.trm"));

    const disk_tin tin = surface_after(trim("1e9"));
    EXPECT_THAT(trimmed_in(tin), testing::IsEmpty());
    EXPECT_EQ(inside_shapes(tin), inside_shapes(whole));
}

TEST_F(trimming, a_circle_of_exactly_the_diameter_stays_and_half_the_points_is_the_limit) {
    // A right triangle with sides 6 and 8 has its hypotenuse, 10, as the diameter of its circle.
    build_surface({{0, 0, 1}, {8, 0, 1}, {0, 6, 1}});
    EXPECT_EQ(trimmed_in(surface_after(trim("10"))).size(), 0u);
    EXPECT_EQ(trimmed_in(surface_after(trim("9.999"))).size(), 1u);

    build_surface(square_grid(2));
    // Two triangles of a surface with four points may go, but three with five points are too many:
    // 3 is more than 2.5. A large TIN has about two triangles to a point, so half the points is
    // close to the 25% of the message.
    EXPECT_EQ(trimmed_in(surface_after(trim("1"))).size(), 2u);
    ASSERT_EQ(inside_shapes(build_surface({{0, 0, 1}, {8, 0, 1}, {0, 8, 1}, {8, 8, 1}, {4, 12, 1}}))
                  .size(),
              3u);
    EXPECT_TRUE(failed_with(trim("1"), "Attempting to trim more than 25% of dtm."));
}

TEST_F(trimming, a_diameter_is_a_positive_number_and_a_switch_is_none) {
    build_surface(scattered(100));
    // The C library would read "0x10", "inf" and "nan" as numbers, and "30m" up to the letter, but
    // here they are refused.
    for (const char* diameter : {"abc", "0", "-5", "0x10", "inf", "nan", "30m", ""})
        expect_harmless_failure(
            {"north.bak", "north.trm"}, [&] { return trim(diameter); },
            formatted("Invalid trim diameter <%s>", diameter));

    std::filesystem::remove(file("north.trm"));
    // With a switch as the last argument the run is an edit, so the point count grows by one and
    // no trim list appears. The two x values differ so that the second run also adds a new point.
    for (const auto& [trailing_switch, x] : {std::pair{"/B", 40.5}, std::pair{"/G", 60.5}}) {
        write("northtin.edx", formatted("AP %.1f 40.5 1\n", x));
        const int points = stored_surface().point_count;
        const run_result edited = run_program("skelmir", {"site", "north", trailing_switch});
        EXPECT_EQ(surface_after(edited).point_count, points + 1) << trailing_switch;
        EXPECT_FALSE(has("north.trm"));
    }
    // A diameter after a switch still makes the run a trim; at 1e9 it takes nothing but writes its
    // list.
    EXPECT_THAT(trimmed_in(surface_after(run_program("skelmir", {"site", "north", "/G", "1e9"}))),
                testing::IsEmpty());
    EXPECT_TRUE(has("north.trm"));
}

TEST_F(trimming, a_long_chain_is_trimmed_with_little_memory) {
    // A channel 4 wide and 1500 long, open at one end, between banks of points 1 apart.
    site points;
    for (int x = 0; x < 1500; ++x)
        for (const double y : {0, 1, 2, 6, 7, 8})
            points.push_back({double(x), y, 1});
    for (const double y : {3, 4, 5})
        points.push_back({1499, y, 1});
    build_surface(points);
    // Triangles across the channel have circles at least 4 wide, those in the banks about 1.41.
    // Some 2 x 1499 = 2998 are to go, one reached through the next from the open end.
    EXPECT_GT(trimmed_in(surface_after(trim("3", little_memory))).size(), 2990u);
}

TEST_F(trimming, a_surface_without_an_inside_triangle_loses_nothing) {
    build_surface({{5, 5, 1}});
    EXPECT_THAT(trimmed_in(surface_after(trim("0.001"))), testing::IsEmpty());
    // The list is written even when it is empty.
    EXPECT_EQ(read("north.trm"), "");
}

TEST_F(trimming, an_edit_asks_before_it_makes_the_trim_final) {
    build_surface(with_corners(scattered(400)));
    const std::set<long> trimmed = trimmed_in(surface_after(trim("25")));
    ASSERT_FALSE(trimmed.empty());
    write("northtin.edx", "AP 50 50 1\nAP 51 50 1\nAL 50 50 51 50\n");
    const file_contents trimmed_files = surface_files();

    // Esc is no.
    terminal declined;
    declined.start("skelmir site north");
    ASSERT_TRUE(declined.shows("Do you want to proceed: Yes"));
    declined.press({"Escape"});
    ASSERT_TRUE(declined.shows("User Abort"));
    declined.press({"Space"});
    EXPECT_EQ(declined.wait_for_exit(), 1);
    EXPECT_EQ(lines_of(read("err.log")), (std::vector<std::string>{"-1", "User Abort"}));
    EXPECT_TRUE(surface_files() == trimmed_files);

    terminal screen;
    screen.start("skelmir site north");
    ASSERT_TRUE(screen.shows("Do you want to proceed: Yes"));
    screen.press({"Enter"});
    ASSERT_TRUE(screen.shows("Press any key to continue ..."));
    // The counts on the screen match the commands: two AP and one AL.
    EXPECT_THAT(screen.rows()[15], testing::HasSubstr(" Adding Point:      2 "));
    EXPECT_THAT(screen.rows()[16], testing::HasSubstr("  Adding Line:      1 "));
    screen.press({"Space"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_FALSE(has("north.trm"));

    // The edit has made the trim final, so a list that names one of its triangles must not bring
    // that triangle back.
    write("north.trm", bytes_of(static_cast<int>(*trimmed.begin())));
    EXPECT_EQ(trimmed_in(surface_after(trim("1e9"))), trimmed) << "a stray file undoes nothing";
}

} // namespace
} // namespace qor::test
