/*
 * Gives a tilted surface one point without elevation and checks that the programs that read it
 * leave a hole there: point queries, the grid, the line draped on that grid, and a section. An
 * edit makes the surface first, and the readers then run in turn on the files in the project
 * directory, the drape after the grid it needs. Two helpers tell the hole from the rest, where the
 * tilted plane gives the expected elevation.
 */
#include "tests/harness/drawing.h"
#include "tests/harness/grid_layout.h"
#include "tests/programs/quendle/stored_sections.h"
#include "tests/programs/skelmir/skelmir_test.h"

#include <sstream>

namespace qor::test {
namespace {

using reading_after_an_edit = skelmir_test;

/// Strictly inside the square from (30, 30) to (40, 40), by `origin`: the four triangles around
/// its middle. Its rim may go either way.
bool in_the_void(const point3& place, const point3& origin) {
    const double x = place.x - origin.x;
    const double y = place.y - origin.y;
    return x > 30 + 1e-6 && x < 40 - 1e-6 && y > 30 + 1e-6 && y < 40 - 1e-6;
}
bool off_the_void(const point3& place, const point3& origin) {
    const double x = place.x - origin.x;
    const double y = place.y - origin.y;
    // Within 1e-6 of the rim both tests are false: a grid node at x = 30, y = 35 is neither in the
    // void nor off it, and its elevation goes unchecked.
    return x < 30 - 1e-6 || x > 40 + 1e-6 || y < 30 - 1e-6 || y > 40 + 1e-6;
}

TEST_F(reading_after_an_edit, a_point_without_elevation_gives_none_in_its_triangles) {
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& memory : {run_options{}, little_memory}) {
            SCOPED_TRACE(origin.x == 0 ? "at the origin" : "at map coordinates");
            // The new point is the middle of a cell, so it takes the cell's four corners.
            build_surface(moved(square_grid(7), origin));
            const point3 middle = moved({{35, 35}}, origin)[0];
            // The elevation 1e20 marks the point as one without elevation, and the switch in the
            // header has to be set by the same edit.
            ASSERT_TRUE(succeeded(edit(formatted("AP %.6f %.6f 1e20\r\n", middle.x, middle.y))));
            EXPECT_EQ(
                number_at<std::int16_t>(read("north.tin"), tin_layout::head::null_elevation_switch),
                1);

            // Queries.
            const site asked = moved({{35, 35}, {31, 39}, {15, 25}, {45, 35}, {35, 45}}, origin);
            std::string queries;
            for (const point3& place : asked)
                queries += formatted("%.6f %.6f\r\n", place.x, place.y);
            write("northran.dta", queries);
            const run_result queried = run_program("morvat", {"site", "north"}, memory);
            ASSERT_TRUE(succeeded(queried));
            EXPECT_EQ(lines_of(queried.err).size(), 2u) << "out of bounds";
            std::istringstream answers{read("northran.txt")};
            point3 answer;
            // The first two places lie in the void and account for the two lines of error output,
            // so the answers start with the third, (15, 25).
            for (const point3& place : std::span{asked}.subspan(2)) {
                ASSERT_TRUE(answers >> answer.x >> answer.y >> answer.z);
                EXPECT_NEAR(answer.x, place.x, 1e-6);
                EXPECT_NEAR(answer.z, tilted_plane(place, origin), 1e-6);
            }
            // A fourth answer would mean that a place in the void was given an elevation.
            EXPECT_FALSE(answers >> answer.x);

            // The grid, and the drape on it.
            change_defaults([&](project_defaults& d) {
                d.thrd.grid = {origin.x, origin.y, origin.x + 60, origin.y + 60, 0, 2.5, 2.5};
            });
            ASSERT_TRUE(succeeded(run_program("ravlok", {"site", "north"}, memory)));
            const std::string grid = read("northgrd.bin");
            int voided = 0;
            for (int n = 0; n <= 24; ++n)
                for (int m = 0; m <= 24; ++m) {
                    const point3 node{origin.x + 2.5 * m, origin.y + 2.5 * n};
                    // Rows of 25 doubles follow each other with rising y: n = 14, m = 13 is node
                    // 363, 2904 bytes after the first, and lies at (32.5, 35) in the void.
                    const double z =
                        number_at<double>(grid, grid_file_layout::nodes + 8 * (n * 25 + m));
                    if (in_the_void(node, origin)) {
                        EXPECT_EQ(z, no_elevation) << m << ' ' << n;
                        ++voided;
                    } else if (off_the_void(node, origin)) {
                        EXPECT_NEAR(z, tilted_plane(node, origin), 1e-6) << m << ' ' << n;
                    }
                }
            // Nodes at 32.5, 35 and 37.5 fall strictly between 30 and 40, so three columns by
            // three rows are empty.
            EXPECT_EQ(voided, 9);

            const point3 from = moved({{5, 33}}, origin)[0];
            const point3 to = moved({{55, 33}}, origin)[0];
            write("northprj.dta", formatted("%.6f %.6f %.6f %.6f\r\n", from.x, from.y, to.x, to.y));
            ASSERT_TRUE(succeeded(run_program("project", {"site", "north"}, memory)));
            const drawing drawn = read_drawing(file("northprj.dxb"));
            // The line at y = 33 crosses the void from x = 30 to x = 40, so it has to come out as
            // at least one piece on either side.
            EXPECT_GE(drawn.size(), 2u);
            for (const drawing_item& piece : drawn)
                for (const point3& end : piece.points) {
                    EXPECT_FALSE(in_the_void(end, origin)) << end.x - origin.x;
                    EXPECT_NEAR(end.z, tilted_plane(end, origin), 1e-6);
                }

            // A section along the same line.
            std::filesystem::remove(file("site.xsb"));
            write("site.xst", section_text({{from, to}}));
            ASSERT_TRUE(succeeded(run_program("quendle", {"site", "north"}, memory)));
            const auto profile =
                read_groups(read("site.xsb")).at(0).sections.at(0).profiles.at(0).points;
            // Two ends and the two sides of the gap make four points at the least.
            EXPECT_GE(profile.size(), 4u);
            for (const stored_station& point : profile) {
                // The line runs parallel to the x axis, so a station is simply added to x: station
                // 25 is x = 30, where the void begins.
                const point3 place{from.x + point.station, from.y};
                EXPECT_FALSE(in_the_void(place, origin)) << point.station;
                EXPECT_NEAR(point.elevation, tilted_plane(place, origin), 1e-6) << point.station;
            }
        }
    }
}

} // namespace
} // namespace qor::test
