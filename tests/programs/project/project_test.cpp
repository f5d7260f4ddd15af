/*
 * Runs the project program on a grid file and a file of plan lines, and checks the 3D lines that
 * it draws. A test writes northgrd.bin, by hand or by running ravlok on a surface, then
 * northprj.dta, and reads the pieces back from northprj.dxb. Expected values come from separate
 * and slower means: the cuts from the grid lines between two places, the elevations from a search
 * through the triangles of the grid. Further tests cover bad lines, damaged files, full disks and
 * the layer that the user types.
 */
#include "platform/text.h"
#include "terrain/run.h"
#include "tests/harness/drawing.h"
#include "tests/harness/grid_layout.h"
#include "tests/harness/site_variants.h"
#include "tests/harness/terminal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <set>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr double none = 1e20;

/// A grid file, written from its offsets.
struct hand_made_grid {
    point3 start;
    double angle = 0;
    double size_m = 10;
    double size_n = 10;
    std::int16_t rows = 5;
    std::int16_t columns = 5;

    // Columns advance along an axis turned by `angle`, rows along one a quarter turn further. At
    // 90 degrees, from 0,0 with sizes of 10, column 1 of row 0 is at 0,10 and row 1 of column 0 at
    // -10,0. A negative size mirrors the grid.
    point3 place(double column, double row) const {
        const double m = column * size_m;
        const double n = row * size_n;
        return {start.x + m * std::cos(angle) + n * std::cos(angle + pi / 2),
                start.y + m * std::sin(angle) + n * std::sin(angle + pi / 2)};
    }

    /// The nodes are on the tilted plane, unless `elevations` has them row by row.
    std::string bytes(std::vector<double> elevations = {}) const {
        // Filling starts after the elevations that were given, so a complete list stays as it is.
        // With no rows or a negative number of columns nothing is added, and the file ends after
        // its header.
        for (int i = static_cast<int>(elevations.size()); i < rows * columns; ++i)
            elevations.push_back(tilted_plane(place(i % columns, std::floor(i / columns)), start));
        namespace layout = grid_file_layout;
        std::string file(layout::nodes, '\0');
        file.replace(layout::start, 16, bytes_of(start.x, start.y));
        // The file holds the size along n before the size along m, the reverse of the members
        // here.
        file.replace(layout::rotation, 24, bytes_of(angle, size_n, size_m));
        file.replace(layout::rows, 4, bytes_of(rows, columns));
        for (const double z : elevations)
            file += bytes_of(z);
        return file;
    }
};

/// The line that the program's shift of 0.001 brings to exactly these ends.
std::string line_to_reach(const point3& a, const point3& b) {
    return formatted("%.10f %.10f %.10f %.10f\r\n", a.x - 0.001, a.y - 0.001, b.x - 0.001,
                     b.y - 0.001);
}

class draping : public surface_test {
protected:
    run_result run_project(const run_options& options = {}) const {
        return run_program("project", {"site", "north"}, options);
    }

    // A failed run is recorded with EXPECT, since ASSERT cannot be used in a function that returns
    // a value; the drawing is then read all the same.
    drawing drape(std::string_view lines) const {
        write("northprj.dta", lines);
        EXPECT_TRUE(succeeded(run_project()));
        return read_drawing(file("northprj.dxb"));
    }

    std::vector<std::string> pieces(std::string_view lines) const {
        // Six significant digits keep the 0.001 of the shift but drop rounding noise, so the
        // pieces can be compared as text.
        const auto text = [](const point3& p) { return formatted("%g,%g,%g", p.x, p.y, p.z); };
        std::vector<std::string> all;
        for (const drawing_item& item : drape(lines)) {
            EXPECT_EQ(item.kind, item_kind::line3d);
            all.push_back(text(item.points[0]) + ' ' + text(item.points[1]));
        }
        return all;
    }

    // The 25 nodes cover 0 to 40 both ways in cells of 10.
    void write_level_grid() const {
        write("northgrd.bin", hand_made_grid{}.bytes(std::vector<double>(25, 5)));
    }
};

TEST_F(draping, a_segment_is_shifted_turned_towards_larger_x_and_cut_at_each_side) {
    write_level_grid();
    // Both directions must give the same pieces. The shift takes the far end to 30.001, just over
    // the grid line at 30, hence the sliver at the end.
    for (const char* line : {"10 10 30 10\r\n", "30 10 10 10"})
        EXPECT_THAT(pieces(line),
                    ElementsAre("10.001,10.001,5 20,10.001,5", "20,10.001,5 30,10.001,5",
                                "30,10.001,5 30.001,10.001,5"));
    EXPECT_THAT(pieces("0 0 40 40"), ElementsAre("0.001,0.001,5 10,10,5", "10,10,5 20,20,5",
                                                 "20,20,5 30,30,5", "30,30,5 40,40,5"));
    EXPECT_THAT(pieces("35 5 1" + std::string(200, '0') + " 5"),
                ElementsAre("35.001,5.001,5 40,5.001,5"));
    // The shift decides two of these: 40 becomes 40.001, past the last column, and 39.999 becomes
    // 40, on the last row, which counts as outside for a start.
    EXPECT_THAT(pieces("-1 5 20 5\n5 -1 20 5\n40 5 50 5\n5 39.999 20 5\n-1" +
                       std::string(200, '0') + " 5 20 5"),
                IsEmpty());
    EXPECT_EQ(read("err.log"), "1\r\n3D-PROJ\r\n");
}

/// The points at which a path between two places meets a grid line, and its ends, all in the
/// grid's own coordinates.
std::vector<point3> cuts_of(const point3& a, const point3& b) {
    // The set puts the fractions of the way in order and merges equal ones, so a path through a
    // node is cut there once.
    std::set<double> parts{0, 1};
    // An end on a grid line adds no cut of its own: from 0.5 to 2 the loop takes 1, a third of the
    // way along, and stops before 2. When `from` equals `to` it does not run, so the division is
    // never by zero.
    for (const auto& [from, to] : {std::pair{a.x, b.x}, {a.y, b.y}})
        for (double line = std::floor(std::min(from, to)) + 1; line < std::max(from, to); ++line)
            parts.insert((line - from) / (to - from));
    std::vector<point3> cuts;
    for (const double t : parts)
        cuts.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    return cuts;
}

/// Lines between halves of cells, so that many start or end on a side or run through nodes, and
/// the pieces that each must give, in the grid's own coordinates.
struct random_paths {
    std::string lines;
    std::vector<segment> pieces;

    random_paths(const hand_made_grid& grid, std::mt19937& random) {
        // The values go from 0 to 5.5. The tests pass grids whose last row is 6 and last column 7,
        // so no path starts on the far sides, where it would be skipped.
        const auto half_cells = [&] { return static_cast<double>(random() % 12) / 2; };
        for (int i = 0; i < 300; ++i) {
            point3 a{half_cells(), half_cells()};
            point3 b{half_cells(), half_cells()};
            // The program turns a line towards larger x, so the expected pieces must run that way
            // too. The x values are compared as they will be read from the text, where noise
            // beyond the tenth decimal is gone; on a grid at 90 degrees, two places in one row may
            // differ by no more than that.
            if (std::stod(line_to_reach(grid.place(a.x, a.y), {})) >
                std::stod(line_to_reach(grid.place(b.x, b.y), {})))
                std::swap(a, b);
            lines += line_to_reach(grid.place(a.x, a.y), grid.place(b.x, b.y));
            const std::vector<point3> cuts = cuts_of(a, b);
            // A path whose ends coincide still has the cuts 0 and 1, and so expects one piece of
            // no length.
            for (std::size_t k = 1; k < cuts.size(); ++k)
                pieces.push_back({cuts[k - 1], cuts[k]});
        }
    }
};

const struct {
    double degrees, size_m, size_n;
} grid_shapes[] = {{0, 10, 10},   {90, 7, 0.3}, {180, 2.5, 4},  {270, 1, 1}, {33, 10, 6},
                   {125, -3, 11}, {200, 5, -5}, {310, -1, -20}, {0, -10, 10}};

TEST_F(draping, the_walk_is_exact_on_any_grid_through_nodes_and_along_lines) {
    std::mt19937 random{1};
    // Near 4100000 neighbouring doubles are about 5e-10 apart, which leaves room for the tolerance
    // of 1e-6.
    for (const point3& origin : {point3{}, point3{500000.1, 4100000.1}})
        for (const auto& [degrees, size_m, size_n] : grid_shapes) {
            SCOPED_TRACE(testing::Message() << origin.x << " at " << degrees);
            const hand_made_grid grid{origin, degrees * pi / 180, size_m, size_n, 7, 8};
            write("northgrd.bin", grid.bytes());
            const random_paths paths{grid, random};

            const drawing drawn = drape(paths.lines);
            ASSERT_EQ(drawn.size(), paths.pieces.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const auto& [first, second] = paths.pieces[i];
                // `place` gives no elevation, so z is checked apart. The nodes lie on a plane, so
                // either split of a cell must give that plane's elevation.
                ASSERT_TRUE(same_point(drawn[i].points[0], grid.place(first.x, first.y), 1e-6));
                ASSERT_TRUE(same_point(drawn[i].points[1], grid.place(second.x, second.y), 1e-6));
                for (const point3& end : drawn[i].points)
                    ASSERT_NEAR(end.z, tilted_plane(end, origin), 1e-6) << i;
            }
        }
}

/// The highest elevation at `point`, in the grid's own coordinates, of all the triangles that
/// hold it when every cell is split along either diagonal. Only triangles with elevations at all
/// three corners count.
double highest_of_all_cell_triangles(const hand_made_grid& grid, const std::vector<double>& z,
                                     const point3& point) {
    const auto node = [&](int row, int column) {
        return point3{static_cast<double>(column), static_cast<double>(row),
                      z[row * grid.columns + column]};
    };
    std::optional<double> highest;
    for (int row = 0; row + 1 < grid.rows; ++row)
        for (int column = 0; column + 1 < grid.columns; ++column) {
            const point3 q0 = node(row, column), q1 = node(row, column + 1);
            const point3 q2 = node(row + 1, column), q3 = node(row + 1, column + 1);
            // The first two triangles split the cell along q0-q3, the other two along q1-q2.
            for (const auto& [a, b, c] :
                 {std::array{q0, q1, q3}, {q0, q3, q2}, {q0, q1, q2}, {q1, q3, q2}}) {
                if (std::max({a.z, b.z, c.z}) > 1e19) continue;
                const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                // A weight is the signed area opposite its corner over that of the whole triangle,
                // so it does not matter which way round the corners go. In the first cell, the
                // point 0.2,0.5 has weights 0.5, 0.2 and 0.3 in the triangle q0, q3, q2.
                const double wa =
                    ((b.x - point.x) * (c.y - point.y) - (c.x - point.x) * (b.y - point.y)) / area;
                const double wb =
                    ((c.x - point.x) * (a.y - point.y) - (a.x - point.x) * (c.y - point.y)) / area;
                const double wc = 1 - wa - wb;
                // The allowance keeps a point on a side or node in the triangles that meet there,
                // despite rounding.
                if (std::min({wa, wb, wc}) < -1e-9) continue;
                const double at = wa * a.z + wb * b.z + wc * c.z;
                highest = std::max(highest.value_or(at), at);
            }
        }
    // Throws if no triangle with elevations holds the point, which fails the calling test.
    return highest.value();
}

TEST_F(draping, on_rough_ground_every_cut_agrees_with_a_search_of_all_cell_triangles) {
    std::mt19937 random{2};
    std::uniform_real_distribution<double> ground{0, 50};
    for (const point3& origin : {point3{}, point3{500000.1, 4100000.1}})
        for (const auto& [degrees, size_m, size_n] : grid_shapes) {
            SCOPED_TRACE(testing::Message() << origin.x << " at " << degrees);
            const hand_made_grid grid{origin, degrees * pi / 180, size_m, size_n, 7, 8};
            std::vector<double> z(grid.rows * grid.columns);
            for (double& node : z)
                node = ground(random);
            write("northgrd.bin", grid.bytes(z));
            const random_paths paths{grid, random};

            const drawing drawn = drape(paths.lines);
            ASSERT_EQ(drawn.size(), paths.pieces.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const auto& [first, second] = paths.pieces[i];
                ASSERT_NEAR(drawn[i].points[0].z, highest_of_all_cell_triangles(grid, z, first),
                            1e-6)
                    << i;
                ASSERT_NEAR(drawn[i].points[1].z, highest_of_all_cell_triangles(grid, z, second),
                            1e-6)
                    << i;
            }
        }
}

TEST_F(draping, inside_a_cell_the_higher_of_its_two_splits_holds) {
    const std::string line = line_to_reach({2, 5}, {5, 1});
    // With one corner raised to 10, the split from 0,0 to 10,10 gives the smaller of x and y: 2 at
    // 2,5 and 1 at 5,1. The other split gives 0 at both.
    write("northgrd.bin", hand_made_grid{.rows = 2, .columns = 2}.bytes({0, 0, 0, 10}));
    EXPECT_THAT(pieces(line), ElementsAre("2,5,2 5,1,1"));

    // The same ground, with columns counted from x = 10 down to 0. The higher split now joins the
    // other pair of corners in terms of rows and columns.
    const hand_made_grid mirrored{.start = {10, 0}, .size_m = -10, .rows = 2, .columns = 2};
    write("northgrd.bin", mirrored.bytes({0, 0, 10, 0}));
    EXPECT_THAT(pieces(line), ElementsAre("2,5,2 5,1,1"));
}

TEST_F(draping, only_pieces_with_elevations_at_both_ends_are_drawn) {
    // Widened to double, 1e20F is not equal to 1e20, and NaN is equal to nothing, so a plain
    // comparison with `none` would miss both.
    for (const double hole : {none, double{1e20F}, double{NAN}}) {
        std::vector<double> z(25, 5);
        z[2 * 5 + 2] = hole;
        write("northgrd.bin", hand_made_grid{}.bytes(z));

        // The cut at 20,15 lies between the nodes at 20,10 and 20,20. The second is the hole, so
        // the pieces on both sides of the cut are left out.
        EXPECT_THAT(pieces(line_to_reach({5, 15}, {35, 15})),
                    ElementsAre("5,15,5 10,15,5", "30,15,5 35,15,5"));
        EXPECT_THAT(pieces(line_to_reach({5, 20}, {35, 20})),
                    ElementsAre("5,20,5 10,20,5", "30,20,5 35,20,5"));
        // The middle piece crosses a cell that has the hole as a corner, but it meets the sides at
        // 10,14 and 14,10, where the nodes on either hand have elevations.
        EXPECT_THAT(pieces(line_to_reach({8, 16}, {16, 8})),
                    ElementsAre("8,16,5 10,14,5", "10,14,5 14,10,5", "14,10,5 16,8,5"));
        // Ends inside such a cell have no elevation, even close to the corner opposite the hole.
        EXPECT_THAT(pieces("11 11 12 12\n11 11 11 10.5\n"), IsEmpty());
    }
    write("northgrd.bin", hand_made_grid{.rows = 2, .columns = 2}.bytes({5, none, none, 5}));
    EXPECT_THAT(pieces(line_to_reach({0, 0}, {10, 10})), IsEmpty());
}

TEST_F(draping, bad_lines_and_segments_that_start_off_the_grid_are_reported_and_passed_over) {
    write_level_grid();
    // The last four: before the grid, above it, on its last row of nodes, and turned to start in
    // it.
    write("northprj.dta",
          "\r\n1.5e2 0 200 0\r\n1 2 3\r\n" + std::string(254, ' ') +
              "1 1 2 2\r\n-5 20 30 20\r\n5 45 20 20\r\n5 39.999 20 5\r\n50 20 30 20\r\n");
    const run_result result = run_project();
    EXPECT_TRUE(succeeded(result));
    const std::string path = run.project_dir + "northprj.dta";
    EXPECT_THAT(lines_of(result.out),
                ElementsAre("", "WARNING--Unknown character in file: " + path + " line: 2",
                            "WARNING - Insufficient data on line: 3 file: " + path,
                            "WARNING - Insufficient data on line: 4 file: " + path,
                            "WARNING! Segment 6 starts outside the grid - skipped",
                            "WARNING! Segment 7 starts outside the grid - skipped",
                            "WARNING! Segment 8 starts outside the grid - skipped"));
    // One piece is from "1 1 2 2", the other from the turned last line, which runs from 30.001 and
    // is cut at 40.
    EXPECT_EQ(read_drawing(file("northprj.dxb")).size(), 2U);
}

TEST_F(draping, missing_or_damaged_files_and_a_full_disk_end_the_run) {
    EXPECT_THAT(run_program("project", {}).out, HasSubstr("Usage -- project <project name>"));
    EXPECT_TRUE(failed_with(run_project(), "northgrd.bin"));
    write_level_grid();
    EXPECT_TRUE(failed_with(run_project(), "northprj.dta"));
    // This line gives enough pieces to pass 200 bytes. It also ends in the last cell, so the
    // damaged files below are read as far as their last node, which one of them has cut short.
    write("northprj.dta", "1 2 39 38\n");
    EXPECT_TRUE(failed_with(run_project({.largest_file = 200}), "Disk may be full."));

    const std::string whole = hand_made_grid{}.bytes();
    const std::pair<std::string, const char*> damages[] = {
        {whole.substr(0, grid_file_layout::nodes - 1), "Error reading to binary grid file"},
        {whole.substr(0, whole.size() - 1), "Error reading elevation: get_node_elev"},
        {hand_made_grid{.rows = 0}.bytes(), "out of range"},
        {hand_made_grid{.columns = -5}.bytes(), "out of range"},
        {hand_made_grid{.size_m = 0}.bytes(), "out of range"},
        {hand_made_grid{.size_n = INFINITY}.bytes(), "out of range"},
        {hand_made_grid{.angle = NAN}.bytes(), "out of range"},
    };
    for (const auto& [bytes, text] : damages) {
        write("northgrd.bin", bytes);
        EXPECT_TRUE(failed_with(run_project(), text));
    }
}

TEST_F(draping, a_full_disk_at_any_point_of_the_drawing_leaves_the_earlier_one) {
    write_level_grid();
    std::string lines;
    for (int i = 0; i < 400; ++i)
        lines += formatted("%d %d %d %d\r\n", i % 37, i % 29, 40 - i % 31, i % 23 + 10);
    write("northprj.dta", lines);
    // Makes the earlier drawing that the failing runs below must leave in place, and gives the
    // size up to which they are tried.
    ASSERT_TRUE(succeeded(run_project()));
    const long whole = static_cast<long>(read("northprj.dxb").size());
    ASSERT_GT(whole, 20000);

    for (run_options full_disk : {run_options{}, little_memory})
        for (const long size : full_disks(200, whole)) {
            SCOPED_TRACE(formatted("no file beyond %ld bytes", size));
            full_disk.largest_file = size;
            expect_harmless_failure(
                {"northprj.dxb"}, [&] { return run_project(full_disk); }, "Disk may be full.");
        }
}

TEST_F(draping, a_line_across_a_surveyed_site_lies_on_its_ground) {
    build_surface(moved(square_grid(11), map_origin));
    change_defaults([](project_defaults& d) {
        d.thrd.grid = {500080, 4100050, 500020, 4100050, 3 * pi / 4, 3, 4};
    });
    ASSERT_TRUE(succeeded(run_program("ravlok", {"site", "north"})));

    const drawing drawn = drape("500070 4100052 500035 4100045\r\n");
    ASSERT_GT(drawn.size(), 10U);
    // The line was given from larger to smaller x, so after turning, its first point comes last.
    EXPECT_TRUE(same_point(drawn.back().points[1], {500070.001, 4100052.001}, 1e-6));
    for (const drawing_item& piece : drawn)
        EXPECT_NEAR(piece.points[1].z, tilted_plane(piece.points[1], map_origin), 1e-6);
}

TEST_F(draping, the_layer_that_is_typed_holds_for_one_run) {
    write_level_grid();
    write("northprj.dta", "1 1 2 2\n");
    change_defaults([](project_defaults& d) { d.general.interactive = true; });
    EXPECT_TRUE(failed_with(run_project({.keys = "\x1b"}), "User abort"));

    terminal user;
    user.start("project site north");
    ASSERT_TRUE(user.shows("Projection layer: 3D-PROJ"));
    // The refused name is shown in capitals, and a key must clear the message before another name
    // is typed. Nothing of the first entry may remain in the second.
    user.type("a?");
    user.press({"Enter"});
    ASSERT_TRUE(user.shows("Invalid layer name <A?>, for 3D projections."));
    user.press({"Space"});
    ASSERT_TRUE(user.no_longer_shows("Invalid layer name"));
    user.type("kerb");
    user.press({"Enter"});
    ASSERT_EQ(user.wait_for_exit(), 0);

    EXPECT_EQ(read_drawing(file("northprj.dxb")).at(0).layer, "KERB");
    EXPECT_EQ(read("err.log"), "1\r\nKERB\r\n");
    EXPECT_EQ(stored_defaults().thrd.projection_layer.str(), "3D-PROJ");
}

class drapes_anywhere : public site_variant_test {};
INSTANTIATE_TEST_SUITE_P(on, drapes_anywhere, site_variants(), testing::PrintToStringParamName());

TEST_P(drapes_anywhere, lie_on_the_grid_that_was_made_of_the_surface) {
    const rectangle& box = tin.extents;
    define_turned_grid(2.0);
    ASSERT_TRUE(succeeded(run_program("ravlok", {"site", "north"}, GetParam().machine)));
    const std::string bytes = read("northgrd.bin");
    namespace layout = grid_file_layout;
    // Just x and y are used from this read: the start takes 16 bytes of the file, less than a
    // whole point3.
    const point3 start = number_at<point3>(bytes, layout::start);
    const hand_made_grid grid{{start.x, start.y},
                              number_at<double>(bytes, layout::rotation),
                              number_at<double>(bytes, layout::cell_size_m),
                              number_at<double>(bytes, layout::cell_size_n),
                              number_at<std::int16_t>(bytes, layout::rows),
                              number_at<std::int16_t>(bytes, layout::columns)};
    std::vector<double> z;
    for (int i = 0; i < grid.rows * grid.columns; ++i)
        z.push_back(number_at<double>(bytes, layout::nodes + 8 * i));

    std::mt19937 random{3};
    std::uniform_real_distribution<double> across_x{box.min_x, box.max_x};
    std::uniform_real_distribution<double> across_y{box.min_y, box.max_y};
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += formatted("%.4f %.4f %.4f %.4f\r\n", across_x(random), across_y(random),
                           across_x(random), across_y(random));
    write("northprj.dta", lines);
    ASSERT_TRUE(succeeded(run_program("project", {"site", "north"}, GetParam().machine)));

    const drawing drawn = read_drawing(file("northprj.dxb"));
    EXPECT_GT(drawn.size(), 150U);
    const vector3 along_m{std::cos(grid.angle), std::sin(grid.angle)};
    for (const drawing_item& piece : drawn)
        for (const point3& end : piece.points) {
            const vector3 offset = vector_between(grid.start, end);
            // The reverse of `place`: the offset is projected on the two axes and divided by the
            // cell sizes. At 90 degrees with sizes of 2 along m and 5 along n, an offset of -5,4
            // is column 2, row 1.
            const point3 in_grid{(offset.x * along_m.x + offset.y * along_m.y) / grid.size_m,
                                 (offset.y * along_m.x - offset.x * along_m.y) / grid.size_n};
            ASSERT_NEAR(end.z, highest_of_all_cell_triangles(grid, z, in_grid), 1e-6);
            // On a rough surface there is no plane to compare with, and the search of the
            // triangles is the sole check.
            if (!GetParam().rough) {
                ASSERT_NEAR(end.z, tilted_plane(end, GetParam().origin), 1e-6);
            }
        }
}

} // namespace
} // namespace qor::test
