/*
 * Runs qortin on small point, fault and breakline files and reads the surface back from disk to
 * check its head, its edges, the warnings and the files left behind. Inputs are written into the
 * project first, then build runs the program and returns its raw result, while build_surface goes
 * on to hand back the stored surface. products takes a snapshot of the outputs, which the failure
 * tests compare before and after a run. Later tests block, limit, kill or interrupt a build to see
 * that no half-made surface remains.
 */
#include "platform/text.h"
#include "tests/harness/faults.h"
#include "tests/harness/sites.h"
#include "tests/harness/terminal.h"
#include "tests/harness/tin_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace qor::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

const site corners{{0, 0, 10}, {100, 0, 10}, {100, 100, 10}, {0, 100, 10}};

/// The figures of a TIN's head, by their offsets.
struct statistics {
    std::array<double, 6> bounds; ///< min x, min y, max x, max y, min z, max z
    double elevation_sum;
    std::array<int, 3> counts; ///< fault, random and contour points

    // Each group is read in one piece at the width of its member, so the order within the arrays
    // must be the order in the file.
    explicit statistics(const disk_tin& tin)
        : bounds{number_at<decltype(bounds)>(tin.head, tin_layout::head::extents)},
          elevation_sum{number_at<double>(tin.head, tin_layout::head::elevation_sum)},
          counts{number_at<decltype(counts)>(tin.head, tin_layout::head::fault_points)} {}
};

/// Wavy lines across a square of 100, none of which meets another.
std::vector<disk_fault> contours(int lines, int vertices, const point3& origin = {}) {
    // Lines share the same wave at the same x and differ by a constant step in y. With lines = 10
    // the step is 10 everywhere, so they cannot meet although each swings by 9 either way.
    std::vector<disk_fault> result;
    for (int line = 0; line < lines; ++line) {
        site points;
        for (int i = 0; i < vertices; ++i)
            points.push_back(
                {100.0 * i / vertices, 100.0 * line / lines + 9 * std::sin(i * 1.7), 1});
        result.push_back({line, "S", "", moved(points, origin)});
    }
    return result;
}

struct qortin_test : surface_test {
    // Uses the input files as they lie in the project, so a test can damage them first and then
    // look at the exit and the warnings.
    run_result build(const run_options& options = {}) const {
        return run_program("qortin", {"site", "north"}, options);
    }

    /// Every file of the project that is no input and no status.
    std::map<std::string, std::string> products() const {
        std::map<std::string, std::string> contents;
        // Inputs are left out because the failure tests rewrite them between two snapshots.
        // Directories are skipped too, which lets a test put one in the place of a file.
        for (const std::string& name : files())
            if (name != "err.log" && name != "site.dft" && name != "northpnt.txt" &&
                name != "northflt.bin" && fs::is_regular_file(file(name)))
                contents[name] = read(name);
        return contents;
    }
};

TEST_F(qortin_test, fills_the_head_and_leaves_only_the_surface) {
    // This first surface is there to be replaced: its trim file must vanish with it, and the
    // permissions set on its tin must pass to the new one.
    build_surface(corners);
    write("north.trm", "stale");
    fs::permissions(file("north.tin"), fs::perms::owner_read | fs::perms::owner_write);

    const disk_tin tin = build_surface(square_grid(50, 2));
    EXPECT_TRUE(is_sound(tin));
    EXPECT_TRUE(is_delaunay(tin));
    EXPECT_EQ(tin.point_count, 2500);
    // The eight slots beyond the 2500 points are part of every surface here; the points of the
    // input are numbered after them, from 8.
    EXPECT_EQ(tin.point_slots, 2508);
    EXPECT_EQ(tin.point_pages, 51);
    const statistics head{tin};
    // The plane is 100 + x / 4 - y / 8, so the lowest corner is (0, 98) with 100 - 12.25 = 87.75
    // and the highest is (98, 0) with 124.5.
    EXPECT_THAT(head.bounds, ElementsAre(0, 0, 98, 98, 87.75, 124.5));
    // The mean over a symmetric grid is the plane's height at its centre, 106.125. The elevations
    // are multiples of 1/4, so the sum is exact and needs no tolerance.
    EXPECT_EQ(head.elevation_sum, 2500 * tilted_plane({49, 49}));
    EXPECT_THAT(head.counts, ElementsAre(0, 2500, 0));

    EXPECT_THAT(files(),
                ElementsAre("err.log", "north.pnt", "north.tin", "northpnt.txt", "site.dft"));
    EXPECT_TRUE(fs::is_empty("."));
    EXPECT_EQ(fs::status(file("north.tin")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(qortin_test, warns_once_about_each_bad_line) {
    write("northpnt.txt", "# survey\n1 2\n\n1e3 2 3\n5 5 -\n5 1.2.3 4\n" + point_text(corners));
    const run_result result = build();
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(lines_of(result.err),
                ElementsAre("WARNING: Insufficient data: line 2",
                            "WARNING: Blank line in input: 3--ignored", "WARNING: Bad data: line 4",
                            "WARNING: Bad data: line 5", "WARNING: Bad data: line 6"));
    EXPECT_EQ(stored_surface().point_count, 4);
}

TEST_F(qortin_test, counts_only_the_lines_that_are_there) {
    write("northpnt.txt", "# nothing was surveyed\n");
    // Three faults are written, but the header is patched to count two. If the third were read,
    // its 900s would show in the bounds and the sum.
    std::string faults = fault_file_bytes({{1, "S", "kept", {{0, 0, 1}, {10, 10, 2}}},
                                           {2, "P", "", {{-70, 11, 99}, {0, -70, 99}}},
                                           {3, "S", "deleted", {{900, 900, 900}}}});
    write(
        "northflt.bin",
        patched(faults, fault_layout::header::at + fault_layout::header::fault_count, bytes_of(2)));
    write("northbrk.bin", fault_file_bytes({{0, "S", "", {{0, 10, 3}, {2, 8, 4}, {3, 9, 5}}}}));
    ASSERT_TRUE(succeeded(build()));

    const disk_tin tin = stored_surface();
    EXPECT_TRUE(is_sound(tin));
    const statistics head{tin};
    EXPECT_THAT(head.bounds, ElementsAre(0, 0, 10, 10, 1, 5));
    // The sum is 1 + 2 from the standard fault and 3 + 4 + 5 from the breakline. The 99s of the
    // proximity fault stay out, as its vertices merely pick points.
    EXPECT_EQ(head.elevation_sum, 15);
    EXPECT_THAT(head.counts, ElementsAre(2, 0, 3));
    EXPECT_TRUE(has_fixed_edge(tin, {0, 0}, {10, 10}));
    // Of the stored points, (0, 10) is nearest to (-70, 11), at 70.007 against 70.86 for (0, 0),
    // and (0, 0) is nearest to (0, -70). The proximity fault therefore joins these two.
    EXPECT_TRUE(has_fixed_edge(tin, {0, 10}, {0, 0}));
    EXPECT_TRUE(has_fixed_edge(tin, {2, 8}, {3, 9}));
}

TEST_F(qortin_test, a_proximity_fault_joins_the_nearest_vertices) {
    const site points = scattered(300);
    // A plain scan over all points, in plan and without elevations, gives the answer that the
    // program's own search must match.
    const auto nearest = [&](const point3& to) {
        return std::ranges::min(
            points, {}, [&](const point3& p) { return std::hypot(p.x - to.x, p.y - to.y); });
    };
    // Far enough apart not to cross, and reaching beyond the data on both sides.
    std::vector<disk_fault> faults;
    for (const double y : {10, 50, 90}) {
        faults.push_back({1, "P", "", {}});
        for (double x = -9; x < 110; x += 1.5)
            faults.back().vertices.push_back({x, y, 0});
    }
    write("northflt.bin", fault_file_bytes(faults));

    const disk_tin tin = build_surface(points);
    EXPECT_TRUE(is_sound(tin));
    // 300 points and the eight extra slots: the vertices of a proximity fault add no points of
    // their own.
    EXPECT_EQ(tin.point_slots, 308);
    for (const disk_fault& fault : faults) {
        for (std::size_t i = 1; i < fault.vertices.size(); ++i) {
            const point3 from = nearest(fault.vertices[i - 1]);
            const point3 to = nearest(fault.vertices[i]);
            // Vertices 1.5 apart can pick the same point, and then there is no edge to look for.
            // An equal x is taken to mean the same point.
            EXPECT_TRUE(from.x == to.x || has_fixed_edge(tin, from, to)) << from.x << ' ' << from.y;
        }
    }
}

TEST_F(qortin_test, names_the_segments_that_are_no_edges) {
    // The fifth point lies in the middle of the segment of fault 7, which therefore cannot be one
    // edge. The repeated last vertices of both faults are the two that coincide; 80.00005 is
    // printed as 80.0001.
    write("northpnt.txt", point_text(corners) + "50 10 10\n");
    write("northflt.bin",
          fault_file_bytes(
              {{7, "S", "through a point", {{20, 10, 1}, {80, 10, 1}, {80, 10, 1}}},
               {8, "S", "crossed later", {{20, 60, 1}, {80, 60, 1}, {80.00005, 60, 1}}}}));
    // Crosses fault 8 at (50, 60). Breaklines are forced in after the faults, so this segment is
    // the one that gives way.
    write("northbrk.bin", fault_file_bytes({{0, "S", "", {{50, 40, 1}, {50, 80, 1}}}}));
    const run_result result = build();
    EXPECT_TRUE(succeeded(result));
    const std::string coincident = " coincides with an earlier one and is passed over";
    EXPECT_THAT(
        lines_of(result.err),
        ElementsAre(testing::MatchesRegex("WARNING: Point [0-9]+ at 80.0000,10.0000" + coincident),
                    testing::MatchesRegex("WARNING: Point [0-9]+ at 80.0001,60.0000" + coincident),
                    "WARNING: Fault 7: unable to force in the segment from 20.0000,10.0000 "
                    "to 80.0000,10.0000",
                    "WARNING: Breakline 0: unable to force in the segment from "
                    "50.0000,40.0000 to 50.0000,80.0000"));
    EXPECT_TRUE(has_fixed_edge(stored_surface(), {20, 60}, {80, 60})) << "the earlier line stays";
}

TEST_F(qortin_test, names_the_points_that_coincide_with_earlier_ones) {
    struct row {
        int extra;        ///< the points of the grid given once more, each a metre higher
        int named;        ///< the warnings that name one
        std::string more; ///< the warning that counts the rest
    };
    for (const point3& origin : {point3{}, map_origin}) {
        // At most five warnings name a point and one more counts the rest: 12 repeats give five
        // names and "7 more", while exactly five give no count.
        for (const auto& [extra, named, more] :
             {row{0, 0, ""}, row{1, 1, ""}, row{5, 5, ""},
              row{12, 5,
                  "WARNING: 7 more points coincide with earlier ones and are passed over"}}) {
            SCOPED_TRACE(formatted("%d again at %.0f", extra, origin.x));
            const site grid = moved(square_grid(4), origin);
            site points = grid;
            // The top of a wall above its foot, and a hair beside it: both are passed over.
            for (int i = 0; i < extra; ++i)
                points.push_back({grid[i].x + (i % 2 ? 0.00005 : 0), grid[i].y, grid[i].z + 1});
            write("northpnt.txt", point_text(points));
            const run_result result = build();
            ASSERT_TRUE(succeeded(result));

            const disk_tin tin = stored_surface();
            EXPECT_TRUE(is_sound(tin));
            std::set<int> vertices;
            for (const disk_triangle& triangle : tin.triangles)
                vertices.insert(triangle.vertex.begin(), triangle.vertex.end());
            // The 16 points of the grid and the eight extra slots are vertices; a repeated point
            // keeps its slot but belongs to no triangle.
            EXPECT_EQ(std::ssize(vertices), 16 + 8);

            const std::vector<std::string> lines = lines_of(result.err);
            ASSERT_EQ(std::ssize(lines), named + (more.empty() ? 0 : 1));
            std::set<std::pair<double, double>> places;
            for (int i = 0; i < named; ++i) {
                int number = 0;
                double x = 0;
                double y = 0;
                // sscanf returns 3 as soon as the numbers are read and does not report whether the
                // text after them matched, hence the separate check of the ending.
                ASSERT_EQ(std::sscanf(lines[i].c_str(),
                                      "WARNING: Point %d at %lf,%lf coincides with an earlier one "
                                      "and is passed over",
                                      &number, &x, &y),
                          3)
                    << lines[i];
                EXPECT_TRUE(lines[i].ends_with("passed over")) << lines[i];
                // An assertion rather than an expectation, because the number is used as an index
                // below.
                ASSERT_TRUE(number >= 8 && number < tin.point_slots) << lines[i];
                EXPECT_FALSE(vertices.contains(number)) << "point " << number << " is a vertex";
                // Odd repeats are shifted by 0.00005 in x, which four printed decimals cannot
                // show, so x needs a tolerance. No y is shifted.
                EXPECT_NEAR(tin.points[number].x, x, 0.0001);
                EXPECT_EQ(tin.points[number].y, y);
                // Searches from index 16, past the grid itself, so the warning must fit one of the
                // repeats.
                const auto dropped =
                    std::ranges::find_if(points.begin() + 16, points.end(), [&](const point3& p) {
                        return std::abs(p.x - x) < 0.0001 && p.y == y;
                    });
                EXPECT_NE(dropped, points.end()) << lines[i];
                places.emplace(x, y);
            }
            // A set holds a place once, so the sizes agree only if no two warnings name the same
            // point.
            EXPECT_EQ(std::ssize(places), named);
            if (!more.empty()) {
                EXPECT_EQ(lines.back(), more);
            }
        }
    }
}

TEST_F(qortin_test, z1_leaves_out_zero_elevations_but_not_a_proximity_fault) {
    // With /Z1 this point is dropped; otherwise the bounds would reach 500.
    write("northpnt.txt", point_text(corners) + "500 500 0\n");
    // The middle vertex of fault 1 is dropped for its zero, which keeps -9 out of the bounds and
    // joins (60, 10) directly to (90, 20). The zeros of fault 2 do not matter: its ends still find
    // the corners (0, 0) and (100, 100).
    write("northflt.bin", fault_file_bytes({{1, "S", "", {{60, 10, 4}, {70, -9, 0}, {90, 20, 6}}},
                                            {2, "P", "", {{1, 1, 0}, {99, 99, 0}}}}));
    ASSERT_TRUE(succeeded(run_program("qortin", {"site", "north", "/Z1"})));

    const disk_tin tin = stored_surface();
    EXPECT_THAT(statistics{tin}.bounds, ElementsAre(0, 0, 100, 100, 4, 10));
    EXPECT_THAT(statistics{tin}.counts, ElementsAre(2, 4, 0));
    EXPECT_TRUE(has_fixed_edge(tin, {60, 10}, {90, 20}));
    EXPECT_TRUE(has_fixed_edge(tin, {0, 0}, {100, 100}));
}

TEST_F(qortin_test, a_point_without_elevation_is_announced_in_the_head) {
    const auto null_elev_switch = [&](const site& points) {
        return number_at<std::int16_t>(build_surface(points).head,
                                       tin_layout::head::null_elevation_switch);
    };
    site points = square_grid(3);
    EXPECT_EQ(null_elev_switch(points), 0);
    // The value 1e20 marks a point without elevation. Index 4 is the centre of the grid, so the
    // extent in x and y is unchanged.
    points[4].z = 1e20;
    EXPECT_EQ(null_elev_switch(points), 1);
    // Nor does it count in the elevations: the other eight of 100 + x / 4 - y / 8.
    const statistics head{stored_surface()};
    EXPECT_THAT(head.bounds, ElementsAre(0, 0, 20, 20, 97.5, 105));
    // All nine would give 9 * 101.25 = 911.25; without the centre's 101.25 that leaves 810.
    EXPECT_EQ(head.elevation_sum, 810);
    EXPECT_THAT(head.counts, ElementsAre(0, 8, 0));
    // A single breakline vertex without elevation is enough to set the switch, though all four
    // points have one.
    write("northbrk.bin", fault_file_bytes({{0, "S", "", {{10, 20, 1}, {30, 20, 1e20}}}}));
    EXPECT_EQ(null_elev_switch(corners), 1);
}

TEST_F(qortin_test, the_surface_depends_neither_on_memory_nor_on_place) {
    // Builds the same figure at the given origin and returns its triangles relative to that
    // origin, so results from different places can be compared directly.
    const auto shapes = [&](const point3& origin, const run_options& options) {
        const std::vector<disk_fault> lines = contours(10, 23, origin);
        write("northbrk.bin", fault_file_bytes(lines));
        const disk_tin tin = build_surface(moved(square_grid(30, 3.3), origin), "north", options);
        EXPECT_TRUE(is_sound(tin));
        // Makes sure that a breakline was really forced in; equal shapes alone would not show
        // that.
        EXPECT_TRUE(has_fixed_edge(tin, lines[3].vertices[8], lines[3].vertices[9]));
        return inside_shapes(tin, origin);
    };
    const auto expected = shapes({}, {});
    EXPECT_EQ(shapes({}, little_memory), expected);
    EXPECT_EQ(shapes(map_origin, {}), expected);
    EXPECT_EQ(shapes(map_origin, little_memory), expected);
}

TEST_F(qortin_test, every_point_number_can_be_used) {
    // 32759 points and the eight extra slots make 32767, the largest signed 16-bit number.
    const disk_tin tin = build_surface(scattered(32759, 1000));
    EXPECT_EQ(tin.point_slots, 32767);
    EXPECT_TRUE(is_sound(tin));
}

TEST_F(qortin_test, a_failed_build_leaves_the_earlier_surface) {
    EXPECT_TRUE(failed_with(build(), "No points read"));
    build_surface(corners);
    write("north.trm", "trim");
    const auto earlier = products();

    const std::string some_points = point_text(scattered(2100));
    const std::string one_fault = fault_file_bytes({{1, "S", "", corners}});
    // The cases fail ever later. A proximity fault supplies no points, so the first has none. In
    // the second, 32756 points and four fault vertices make 32760, one above the limit, and are
    // counted although they coincide. Further on, a larger size limit lets the build get further
    // before a write fails, which changes the message.
    const struct {
        std::string points;
        std::string faults;
        std::optional<long> largest_file;
        std::string message;
    } cases[] = {
        {"# none\n", fault_file_bytes({{1, "P", "", corners}}), {}, "No points read"},
        {point_text(site(32756)), one_fault, {}, "Too many points: 32760."},
        {"0 0 1\n1 -1000000000000000 1\n", one_fault, {}, "Coordinates too large"},
        {some_points, one_fault.substr(0, 400), {}, "northflt.bin> file"},
        {some_points, "", {}, "northflt.bin> file"},
        {some_points, one_fault, 50'000, "Error writing to disk.  Disk may be full."},
        {some_points, one_fault, 58'000, "Disk Error"},
        {some_points, one_fault, 100'000, "Writing"},
    };
    for (const auto& c : cases) {
        write("northpnt.txt", c.points);
        write("northflt.bin", c.faults);
        EXPECT_TRUE(failed_with(build({.largest_file = c.largest_file}), c.message));
        EXPECT_TRUE(products() == earlier) << c.message;
    }
}

TEST_F(qortin_test, both_files_are_replaced_or_neither) {
    const std::pair<const char*, const char*> cases[]{
        {"north.tin", R"(Unable to open file \qor\p\site\north.tin)"},
        {"north.pnt", R"(Unable to open file \qor\p\site\north.pnt)"},
        {"north.pnt$old", "Unable to replace the files of surface north"},
        {"north.trm$old", "Unable to replace the files of surface north"},
    };
    for (const auto& [blocked, message] : cases) {
        // Built afresh in each round, because the round before has removed one of the files.
        build_surface(corners);
        write("north.trm", "trim");
        fs::remove(file(blocked));
        // A directory under the file's name can neither be opened for writing nor replaced by a
        // file, even by a user with full rights.
        fs::create_directory(file(blocked));
        // Taken after the blocking, so the file removed for it is not missed in the comparison.
        const auto earlier = products();

        write("northpnt.txt", point_text(scattered(10)));
        EXPECT_TRUE(failed_with(build(), message));
        EXPECT_TRUE(products() == earlier) << blocked;
        fs::remove(file(blocked));
    }
}

/// Killed at each of its renames, at both places and with little memory and plenty, a first build
/// beside a pair that the surveyor keeps, or that a conversion kept: the next program finds the new
/// surface whole or none at all, and neither it nor the next build moves the kept pair.
TEST_F(qortin_test, a_first_build_killed_at_any_rename_leaves_a_kept_pair_alone) {
    change_defaults([](project_defaults& d) { d.general.interactive = false; });
    const std::string kept_tin = "the surveyor's own tin";
    const std::string kept_pnt = "the surveyor's own pnt";
    // A surface without its times, which differ from build to build.
    const auto key = [&] {
        // Leaves out everything from the creation time up to the elevation sum, where the time
        // stamps lie.
        const std::string tin = read("north.tin");
        return tin.substr(0, tin_layout::head::create_time) +
               tin.substr(tin_layout::head::elevation_sum) + read("north.pnt");
    };
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& budget : {run_options{}, little_memory}) {
            SCOPED_TRACE(testing::Message() << origin.x << " " << budget.environment.size());
            write("northpnt.txt", point_text(moved(scattered(300), origin)));
            ASSERT_TRUE(succeeded(build(budget)));
            const std::string built = key();

            int kills = 0;
            // The number of renames is not written down here: the loop raises the target until a
            // build ends without being killed. With two renames it kills twice and stops at the
            // third round.
            for (int rename = 1;; ++rename) {
                SCOPED_TRACE(rename);
                // Removes whatever the last round left, so each build is a first one. The input
                // northpnt.txt stays, as its name lacks the dot after "north".
                for (const std::string& name : files())
                    if (name.starts_with("north.")) fs::remove(file(name));
                write("north.old", kept_tin);
                write("northpnt.old", kept_pnt);
                run_options killed = budget;
                killed.killed_at_rename = rename;
                if (!build(killed).killed) break;
                ++kills;

                const run_result next = run_program("brovan", {"site", "north"}, budget);
                // Looked at after brovan has run, so the surface is judged as the next program
                // leaves it.
                if (has("north.tin")) {
                    EXPECT_TRUE(succeeded(next));
                    EXPECT_TRUE(is_sound(stored_surface()));
                    EXPECT_EQ(key(), built);
                } else {
                    EXPECT_TRUE(failed_with(next, "Unable to find DTM files"));
                }
                EXPECT_TRUE(succeeded(build(budget)));
                EXPECT_EQ(key(), built);
                EXPECT_EQ(read("north.old"), kept_tin);
                EXPECT_EQ(read("northpnt.old"), kept_pnt);
            }
            // Fewer than two kills would mean that the loop had hardly tested anything, as a
            // surface consists of two files.
            EXPECT_GE(kills, 2);
        }
    }
}

TEST_F(qortin_test, an_interrupt_at_a_warning_leaves_no_file_behind) {
    write("northpnt.txt", point_text(square_grid(3)));
    // The line from (0, 0) to (20, 20) runs through the grid point (10, 10), so it cannot be one
    // edge and draws the warning.
    write("northflt.bin", fault_file_bytes({{4, "P", "", {{0, 0}, {20, 20}}}}));
    terminal screen;
    screen.start("qortin site north");
    // Waiting for the warning makes sure that the interrupt meets a build under way, not one that
    // has yet to start.
    ASSERT_TRUE(screen.shows("WARNING: Fault 4"));
    EXPECT_THAT(screen.rows()[0], HasSubstr("Project: site"));
    screen.press({"C-c"});
    screen.wait_for_exit();
    EXPECT_THAT(products(), testing::IsEmpty());
}

} // namespace
} // namespace qor::test
