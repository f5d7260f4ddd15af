/*
 * Runs the zintar program end to end: a test writes a drawing as northctr.dxf, converts it for the
 * surface north, and reads back the contours in northctr.bin and the points in northpnt.tmp. The
 * elevation and point options are project defaults that the constructor switches off; a test
 * changes them before the run they are meant for, and they hold until changed again. Output files
 * also last from one run to the next, so results count just after a run that succeeded, and failed
 * runs are checked for leaving them alone.
 */
#include "tests/harness/terminal.h"
#include "tests/programs/tembris/cad_drawings.h"

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

std::string polyline(const std::string& groups, const std::string& vertices) {
    return " 0 POLYLINE " + groups + vertices + " 0 SEQEND ";
}

class zintar : public project_test {
protected:
    zintar() { set_options(false, false); }

    void set_options(bool zero_elevations_valid, bool extract_points) const {
        change_defaults([&](project_defaults& stored) {
            stored.general.zero_elevations_valid = zero_elevations_valid;
            stored.general.extract_points = extract_points;
        });
    }

    run_result convert(const std::string& entities, std::vector<std::string> args = {},
                       const run_options& options = {}) const {
        write("northctr.dxf", dxf_drawing(entities));
        args.insert(args.begin(), {"site", "north"});
        return run_program("zintar", args, options);
    }

    /// Each contour as a text: "x y z, x y z".
    std::vector<std::string> contours() const {
        // Four significant digits hide the rounding in arc points, so tests at map coordinates
        // compare bytes or use a tolerance instead. A text is empty until its first point, which
        // decides on the comma.
        std::vector<std::string> texts;
        for (const disk_contour& contour : read_contour_file(read("northctr.bin"))) {
            std::string& text = texts.emplace_back();
            for (const point3& p : contour)
                text += formatted("%s%.4g %.4g %.4g", text.empty() ? "" : ", ", p.x, p.y, p.z);
        }
        return texts;
    }
};

TEST_F(zintar, text_and_binary_drawings_give_the_same_contour_file) {
    const point3 corner{500000.5, 4100020.25, 101.5};
    // The closed flag shows as a repeated first corner, and the elevation is the polyline's 101.5,
    // not the 0 of the vertices. The extents give the lowest x and y, then the highest.
    const std::string expected = contour_file_bytes({{corner, {500010, 4100000, 101.5}, corner}},
                                                    {500000.5, 4100000, 500010, 4100020.25});
    ASSERT_TRUE(succeeded(convert("0 VIEWPORT 10 0 0 LINE 10 0 20 0" +
                                  polyline("70 1 30 101.5", vertex(500000.5, 4100020.25, "30 0") +
                                                                vertex(500010, 4100000, "30 0")))));
    EXPECT_EQ(read("northctr.bin"), expected);

    const auto binary_vertex = [](double x, double y) {
        return binary_text(0, "VERTEX") + binary_number(10, x) + binary_number(20, y) +
               binary_number(30, 0.0);
    };
    // Emptied so that the comparison below cannot pass on what the first run left.
    write("northctr.bin", "");
    write("northctr.dxf",
          binary_dxf_drawing(binary_text(0, "POLYLINE") + binary_number(70, std::int16_t{1}) +
                             binary_number(30, 101.5) + binary_vertex(500000.5, 4100020.25) +
                             binary_vertex(500010, 4100000) + binary_text(0, "SEQEND")));
    ASSERT_TRUE(succeeded(run_program("zintar", {"site", "north"}, little_memory)));
    EXPECT_EQ(read("northctr.bin"), expected);
}

TEST_F(zintar, an_elevation_that_is_in_the_drawing_is_never_replaced_by_zero) {
    struct elevation_case {
        std::string polyline_groups;
        std::string vertex_groups;
        std::string strict;
        std::string with_zero_valid;
    };
    // On a flat polyline the first value other than zero wins, in the order vertex 38, vertex 30,
    // polyline 38, polyline 30: 38 5 30 6 with a vertex of 30 0 gives 5. With flags 8 the vertex's
    // 30 stands by itself, even at 0, and 38 is no substitute. Strict runs pass over a flat
    // polyline that has no elevation of its own, and fail when just the vertex lacks one.
    const std::vector<elevation_case> cases{
        {"38 5 30 6", "38 7 30 8", "1 2 7", "1 2 7"},
        {"38 5 30 6", "30 8", "1 2 8", "1 2 8"},
        {"38 5 30 6", "38 0 30 -8", "1 2 -8", "1 2 -8"},
        {"38 5 30 6", "30 0", "1 2 5", "1 2 5"},
        {"38 0 30 6", "38 0", "1 2 6", "1 2 6"},
        {"30 0", "30 0", "1 2 0", "1 2 0"},
        {"30 6", "", "Incomplete Polyline.", "1 2 6"},
        {"", "30 8", "No contours found.", "1 2 8"},
        {"", "", "No contours found.", "1 2 0"},
        {"70 8", "70 32 38 7 30 8", "1 2 8", "1 2 8"},
        {"70 8 30 6", "70 32 30 0", "1 2 0", "1 2 0"},
        {"70 8", "70 32 38 7", "Incomplete Polyline.", "Incomplete Polyline."},
    };
    for (const bool zero_valid : {false, true}) {
        set_options(zero_valid, false);
        for (const elevation_case& c : cases) {
            const run_result result =
                convert(polyline(c.polyline_groups, vertex(1, 2, c.vertex_groups)));
            EXPECT_EQ(succeeded(result) ? contours().at(0) : result.message,
                      zero_valid ? c.with_zero_valid : c.strict)
                << c.polyline_groups << " / " << c.vertex_groups;
        }
    }
}

TEST_F(zintar, arcs_get_three_points_also_on_the_closing_segment_and_widen_the_extents) {
    set_options(true, false);
    // The tangent of 22.5 degrees, for a quarter circle. On a chord of 10 the arc's height is
    // 0.41421356 times 5, so it passes (5, -2.071), and the closing segment arches back through
    // (5, 2.071). In an open polyline the last vertex's bulge has no segment to bend.
    const std::string quarter = "42 0.41421356";
    ASSERT_TRUE(succeeded(convert(polyline("70 1", vertex(0, 0, quarter) + vertex(10, 0, quarter)) +
                                  polyline("", vertex(0, 0, "42 1") + vertex(1, 0, quarter)) +
                                  polyline("", vertex(9, 0)))));
    EXPECT_THAT(contours(),
                ElementsAre("0 0 0, 2.294 -1.533 0, 5 -2.071 0, 7.706 -1.533 0, 10 0 0, "
                            "7.706 1.533 0, 5 2.071 0, 2.294 1.533 0, 0 0 0",
                            "0 0 0, 0.1464 -0.3536 0, 0.5 -0.5 0, 0.8536 -0.3536 0, 1 0 0",
                            "9 0 0"));
    // The vertices have y 0 throughout, so this lowest y can come only from an added arc point.
    EXPECT_NEAR(number_at<rectangle>(read("northctr.bin"), contour_layout::extents).min_y,
                -2.0710678, 1e-6);
}

TEST_F(zintar, reads_drawings_as_cad_programs_write_them_and_refuses_later_releases) {
    set_options(true, false);
    for (const site_origin site : {site_origin{}, site_origin{500000, 4100000}})
        for (const cad_drawing& cad : cad_drawings(site)) {
            SCOPED_TRACE(cad.name + formatted(" at %.0f", site.east));
            write("northctr.dxf", cad.drawing);
            write("northctr.bin", "earlier");
            const run_result result = run_program("zintar", {"site", "north"});
            if (!cad.refusal.empty() || cad.contours.empty()) {
                EXPECT_TRUE(
                    failed_with(result, cad.refusal.empty() ? "No contours found." : cad.refusal));
                EXPECT_EQ(read("northctr.bin"), "earlier");
                continue;
            }
            ASSERT_TRUE(succeeded(result));
            const std::string bytes = read("northctr.bin");
            const std::vector<disk_contour> contours = read_contour_file(bytes);
            ASSERT_EQ(contours.size(), cad.contours.size());
            rectangle extents{1e30, 1e30, -1e30, -1e30};
            for (std::size_t i = 0; i < contours.size(); ++i) {
                ASSERT_EQ(contours[i].size(), cad.contours[i].size()) << i;
                for (std::size_t j = 0; j < contours[i].size(); ++j) {
                    const point3 expected = cad.contours[i][j];
                    EXPECT_TRUE(same_point(contours[i][j], expected, 1e-6)) << i << ", " << j;
                    EXPECT_EQ(contours[i][j].z, expected.z);
                    extents = {
                        std::min(extents.min_x, expected.x), std::min(extents.min_y, expected.y),
                        std::max(extents.max_x, expected.x), std::max(extents.max_y, expected.y)};
                }
            }
            const auto written = number_at<rectangle>(bytes, contour_layout::extents);
            EXPECT_TRUE(
                same_point({written.min_x, written.min_y}, {extents.min_x, extents.min_y}, 1e-6) &&
                same_point({written.max_x, written.max_y}, {extents.max_x, extents.max_y}, 1e-6));
        }
}

TEST_F(zintar, odd_polylines_disturb_none_of_their_neighbours) {
    set_options(true, false);
    // Bit 16 marks a frame point, so (9, 9) drops out and the other two remain. An empty polyline
    // gives nothing, the one without SEQEND is ended by the next POLYLINE, and the vertex behind
    // the last SEQEND belongs to none.
    const std::string spline = vertex(1, 1, "70 8") + vertex(9, 9, "70 16") + vertex(2, 2, "70 1");
    ASSERT_TRUE(succeeded(convert(polyline("70 4", spline) + polyline("70 1", "") + "0 POLYLINE" +
                                  vertex(3, 3) + polyline("", vertex(4, 4)) + vertex(5, 5))));
    EXPECT_THAT(contours(), ElementsAre("1 1 0, 2 2 0", "3 3 0", "4 4 0"));
}

TEST_F(zintar, frame_points_and_meshes_add_nothing) {
    std::string curve;
    for (int i = 0; i < 9; ++i)
        curve += vertex(i, 0, "70 40 30 5");
    const std::string frame =
        vertex(0, 50, "70 48 30 5") + vertex(4, 50, "70 48 30 5") + vertex(8, 50, "70 48 30 5");
    // Flags 5 close the second curve. It must return to (1, 1), its first curve point, and not to
    // the frame point (0, 9) that comes before.
    ASSERT_TRUE(succeeded(
        convert(polyline("70 12", curve + frame) +
                polyline("70 5 30 2", vertex(0, 9, "70 16 30 0") + vertex(1, 1, "70 8 30 0") +
                                          vertex(2, 1, "70 8 30 0")))));
    EXPECT_THAT(contours(),
                ElementsAre("0 0 5, 1 0 5, 2 0 5, 3 0 5, 4 0 5, 5 0 5, 6 0 5, 7 0 5, 8 0 5",
                            "1 1 2, 2 1 2, 1 1 2"));

    const auto corners = [](const std::string& flags) {
        return vertex(0, 0, flags) + vertex(1, 0, flags) + vertex(0, 1, flags) +
               vertex(1, 1, flags);
    };
    const std::string mesh = polyline("70 16 71 2 72 2 30 1", corners("70 64 30 1"));
    const std::string polyface =
        polyline("70 64 71 4 72 1 30 1",
                 corners("70 192 30 1") + vertex(0, 0, "70 128 30 0 71 1 72 2 73 3 74 4"));
    expect_harmless_failure(
        {"northctr.bin", "northpnt.tmp"}, [&] { return convert(mesh + polyface); },
        "No contours found.");
}

TEST_F(zintar, contours_lie_in_the_world_whatever_plane_they_are_drawn_in) {
    struct plane_case {
        std::string polyline_groups;
        std::string world_place;
    };
    // Each by the arbitrary-axis rule, worked out by hand.
    const std::vector<plane_case> cases{
        {"", "3 4 5"},
        {"230 -1", "-3 4 -5"},
        {"210 0 220 0 230 -2.5", "-3 4 -5"},
        {"210 1 230 0", "5 3 4"},
        {"220 1 230 0", "-3 5 4"},
        {"210 0.6 220 0.8 230 0", "0.6 5.8 4"},
        {"210 0.015", "3.075 4 4.954"},
        {"210 0.016", "-3.919 3 5.063"},
        {"210 0 220 0 230 0", "3 4 5"},
        {"70 8 230 -1", "3 4 5"},
    };
    for (const plane_case& c : cases) {
        ASSERT_TRUE(
            succeeded(convert(polyline(c.polyline_groups + " 30 5", vertex(3, 4, "30 5")))));
        EXPECT_THAT(contours(), ElementsAre(c.world_place)) << c.polyline_groups;
    }

    // The arc is worked out in the drawn plane and then mirrored: the added point (3.294, -1.533)
    // at elevation 2 ends up at (-3.294, -1.533) and -2.
    ASSERT_TRUE(succeeded(convert(
        polyline("230 -1 30 2", vertex(1, 0, "42 0.41421356 30 0") + vertex(11, 0, "30 0")))));
    EXPECT_THAT(contours(),
                ElementsAre("-1 0 -2, -3.294 -1.533 -2, -6 -2.071 -2, -8.706 -1.533 -2, "
                            "-11 0 -2"));
    // Negated x and elevation in a plane that faces down give the same file as the text and binary
    // drawings of the first test.
    const std::string mirrored =
        polyline("230 -1 30 -101.5 70 1",
                 vertex(-500000.5, 4100020.25, "30 0") + vertex(-500010, 4100000, "30 0"));
    const point3 corner{500000.5, 4100020.25, 101.5};
    ASSERT_TRUE(succeeded(convert(mirrored)));
    EXPECT_EQ(read("northctr.bin"), contour_file_bytes({{corner, {500010, 4100000, 101.5}, corner}},
                                                       {500000.5, 4100000, 500010, 4100020.25}));
}

TEST_F(zintar, what_is_drawn_on_a_sheet_is_passed_over) {
    set_options(true, true);
    const std::string frame =
        polyline("67 1 70 1 30 0", vertex(0, 0) + vertex(400, 0) + vertex(400, 280));
    ASSERT_TRUE(
        succeeded(convert(frame + "0 POINT 67 1 10 5 20 5 30 5 0 POINT 67 0 10 1 20 2 30 3" +
                          polyline("67 0 30 7", vertex(1, 1)))));
    EXPECT_THAT(contours(), ElementsAre("1 1 7"));
    EXPECT_EQ(read("northpnt.tmp"), "0 1.000000 2.000000 3.000000\r\n");
    EXPECT_TRUE(failed_with(convert(frame), "No contours found."));
}

TEST_F(zintar, a_contour_may_have_more_than_32767_vertices) {
    std::string vertices;
    for (int i = 0; i < 40000; ++i)
        vertices += vertex(i, 0, "30 7");
    ASSERT_TRUE(succeeded(convert(polyline("30 7", vertices))));
    const std::string bytes = read("northctr.bin");
    using namespace contour_layout;
    // A signed 16-bit count would overflow beyond 32767, so four bytes are read.
    EXPECT_EQ(number_at<std::int32_t>(bytes, header_size), 40000);
    // The four bytes of the count stand between the header and the vertices. Taking the text to
    // its end also shows that nothing follows the last vertex.
    EXPECT_EQ(bytes.substr(header_size + 4 + 39999 * vertex_size), bytes_of(39999.0, 0.0, 7.0));
}

TEST_F(zintar, layers_come_from_the_command_line_or_the_file_and_a_switch_is_none) {
    // Without this a run with /B declines to convert.
    change_defaults([](project_defaults& stored) { stored.general.batch.converters = true; });
    // The ROADS vertex has no elevation, which in these strict runs ends in Incomplete Polyline
    // when the layer is read. Runs that succeed thereby show that ROADS was passed over.
    const std::string entities = polyline("8 MAJOR 30 1", vertex(0, 0, "30 0")) +
                                 polyline("8 ROADS 30 2", vertex(0, 0)) +
                                 polyline("8 MINOR 30 3", vertex(0, 0, "30 0"));
    ASSERT_TRUE(succeeded(convert(entities, {"/B", "minor"})));
    EXPECT_THAT(contours(), ElementsAre("0 0 3"));
    // \G begins like a switch and is not taken for a layer name, so no layers are named and the
    // polyline is accepted.
    ASSERT_TRUE(succeeded(convert(polyline("30 4", vertex(0, 0, "30 0")), {"/B", "\\G"})));
    EXPECT_THAT(contours(), ElementsAre("0 0 4"));

    EXPECT_TRUE(failed_with(convert(entities, {"/F"}),
                            "Unable to open file <\\qor\\p\\site\\layers.txt>, for reading"));
    write("layers.txt", "\r\n");
    EXPECT_TRUE(failed_with(convert(entities, {"/F"}),
                            "No contour layers found in file: \\qor\\p\\site\\layers.txt"));
    write("layers.txt", std::string(81, 'A'));
    EXPECT_TRUE(failed_with(convert(entities, {"/F"}), "Layer name too long"));
    // The blank line is skipped and case is ignored. With /f the file's layers replace roads from
    // the command line.
    write("layers.txt", "major\r\n\r\nMinor");
    ASSERT_TRUE(succeeded(convert(entities, {"roads", "/f"})));
    EXPECT_THAT(contours(), ElementsAre("0 0 1", "0 0 3"));

    expect_harmless_failure(
        {"northctr.bin", "northpnt.tmp"}, [&] { return convert(entities, {"rivers"}); },
        "No contours found on specified layers.");
}

TEST_F(zintar, points_are_taken_when_the_project_asks_for_them) {
    const std::string contour = polyline("8 A 30 1", vertex(0, 0, "30 1"));
    // Two of these reach the file in the run for layer a: the first takes 38 over 30, giving 4,
    // and the second has 38 at zero and falls back to 7.5. The others are on layer B, lack an
    // elevation or a y, or name no layer.
    const std::string points = "0 POINT 8 A 10 1 20 2 30 3 38 4 0 POINT 8 A 10 5 20 6 38 0 30 7.5 "
                               "0 POINT 8 B 10 1 20 1 30 1 0 POINT 8 A 10 1 20 1 "
                               "0 POINT 8 A 10 1 30 1 0 POINT 10 1 20 1 30 1";
    ASSERT_TRUE(succeeded(convert(contour + points)));
    EXPECT_FALSE(has("northpnt.tmp"));

    set_options(true, true);
    const std::string expected = "0 1.000000 2.000000 4.000000\r\n0 5.000000 6.000000 7.500000\r\n";
    ASSERT_TRUE(succeeded(convert(contour + points, {"a"})));
    EXPECT_EQ(read("northpnt.tmp"), expected);
    // A drawing without points leaves the earlier point file in place.
    ASSERT_TRUE(succeeded(convert(contour)));
    EXPECT_EQ(read("northpnt.tmp"), expected);
}

TEST_F(zintar, a_failed_run_leaves_the_earlier_files_as_they_were) {
    set_options(true, true);
    ASSERT_TRUE(succeeded(convert("0 POINT 10 1 20 1 30 1" + polyline("", vertex(1, 1)))));
    const std::string earlier = read("northctr.bin") + read("northpnt.tmp");
    const std::vector<std::string> names = files();
    const auto expect_failure = [&](const run_result& result, std::string_view message) {
        EXPECT_TRUE(failed_with(result, message));
        EXPECT_EQ(read("northctr.bin") + read("northpnt.tmp"), earlier) << message;
        EXPECT_EQ(files(), names) << message;
    };

    std::string points;
    std::string lines;
    for (int i = 0; i < 50; ++i) {
        points += " 0 POINT 10 2 20 2 30 2 ";
        lines += polyline("", vertex(2, 2));
    }
    expect_failure(convert(points + lines + "0 EOF"), "Bad Entity.");
    expect_failure(convert(points + polyline("", "0 VERTEX 10 1")), "Incomplete Polyline.");
    // The ends are 2e308 apart, more than a double can hold, so their distance overflows.
    expect_failure(convert(polyline("", vertex(-1e308, 0, "42 0.5") + vertex(1e308, 0))),
                   "Bad Entity.");
    // Fifty contours of one vertex take 28 bytes apiece, 1400 together, and overrun the limit in
    // the contour file. Fifty point lines of 30 bytes make 1500 and overrun it in the point file,
    // while the single contour stays small.
    for (const std::string& entities : {lines, points + polyline("", vertex(2, 2))})
        expect_failure(convert(entities, {}, {.largest_file = 1000}), "Writing file. Disk Full?");
    expect_failure(run_program("zintar", {"site", "south"}),
                   "Unable to open input dxf file <\\qor\\p\\site\\south>ctr.dxf");
}

TEST_F(zintar, declines_in_batch_unless_the_project_allows_it) {
    change_defaults([](project_defaults& stored) { stored.general.batch.converters = false; });
    const run_result result = convert(polyline("30 1", vertex(0, 0, "30 1")), {"/B"});
    // Declining is not an error: the exit code is 0 and the refusal shows in the status, with no
    // contour file written.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.status, "-2");
    EXPECT_FALSE(has("northctr.bin"));

    const run_result usage = run_program("zintar", {"site"});
    EXPECT_EQ(usage.exit_code, 1);
    EXPECT_THAT(usage.out + usage.err, HasSubstr("Usage: zintar <project name> <surface name>"));
}

TEST_F(zintar, shows_the_layers_and_counts_every_polyline) {
    // Neither polyline is on a named layer or has vertices, yet both are counted, as the 2 in the
    // last row checked shows.
    write("northctr.dxf", dxf_drawing(polyline("8 ROADS", "") + polyline("8 WALLS", "")));
    terminal screen;
    screen.start("zintar site north major minor index");
    ASSERT_TRUE(screen.shows("No contours found on specified layers."));
    const std::vector<std::string> rows = screen.rows();
    // Pins a text to its column, counted from the left border: at 5 the border is followed by four
    // blanks. Layer names stand two to a row, 35 columns apart.
    const auto at = [](int column, const std::string& text) {
        return HasSubstr("│" + std::string(column - 1, ' ') + text);
    };
    ASSERT_THAT(rows, SizeIs(25));
    EXPECT_THAT(rows[0], HasSubstr("DXF Conversion Utility"));
    EXPECT_THAT(rows[2], at(31, "Converting DXF data"));
    EXPECT_THAT(rows[4], at(15, "Checking AutoCAD Layers: "));
    EXPECT_THAT(rows[5], at(5, "MAJOR" + std::string(30, ' ') + "MINOR"));
    EXPECT_THAT(rows[6], at(5, "INDEX"));
    EXPECT_THAT(rows[8], at(5, "Processing contour: 2 "));
    screen.press({"Enter"});
    EXPECT_EQ(screen.wait_for_exit(), 1);
}

} // namespace
} // namespace qor::test
