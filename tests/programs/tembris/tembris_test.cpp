/*
 * Runs the tembris program end to end: a test writes a fence polygon and a drawing, runs the
 * clipper for one side of the fence, and compares its output with the entities that should remain.
 * Those are written by hand, worked out by brute force on random grid shapes, or taken from
 * drawings laid out as CAD programs write them. The constructor leaves a square in fence.txt,
 * which stays in force until a test overwrites it, so a new fence must be written before the run
 * it is meant for.
 */
#include "tests/programs/tembris/cad_drawings.h"
#include "tests/programs/tembris/grid_fences.h"

namespace qor::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// A drawing's words with one blank between them, and its numbers without needless decimals.
std::string plain_words(const std::string& drawing) {
    // Line ends and padding vanish here. Fifteen digits are enough for a map coordinate such as
    // 4100000.123456, which has thirteen, so places are still compared in full.
    std::istringstream stream{drawing};
    std::string words;
    for (std::string word; stream >> word;)
        words += (parse_real(word) ? formatted("%.15g", to_real(word)) : word) + ' ';
    return words;
}

class tembris : public project_test {
protected:
    tembris() { write("fence.txt", "0 0\n10 0\n10 10\n0 10\n"); }

    run_result clip(const std::string& side = "/I", const run_options& options = {}) const {
        return run_program("tembris", {"site", "in.dxf", "out.dxf", "fence.txt", side}, options);
    }

    // Input and expectation get the same dxf_drawing wrapping, so a test states just the entities.
    // A failed ASSERT_TRUE returns from this function alone, and the calling test goes on.
    void expect_clipped(const std::string& entities, const std::string& kept,
                        const std::string& side = "/I") const {
        write("in.dxf", dxf_drawing(entities));
        ASSERT_TRUE(succeeded(clip(side)));
        EXPECT_EQ(plain_words(read("out.dxf")), plain_words(dxf_drawing(kept)));
    }
};

/// Random entities on the grid, and what brute force keeps of them.
struct random_drawing {
    const grid_ring& corners;
    grid_placing placing;
    bool inside;
    std::string entities;
    std::string kept;

    std::string place(grid_point p, int x_code = 10) const {
        return formatted(" %d %f %d %f ", x_code, placing(p).x, x_code + 10, placing(p).y);
    }

    // A point for which strictly_inside is false belongs to the outside. The line is kept or
    // dropped as a whole and is not cut at the fence.
    void add_line(grid_point p, grid_point q) {
        add("0 POINT" + place(p), strictly_inside(corners, p) == inside);
        add("0 LINE" + place(p) + place(q, 11), reaches(inside, corners, p, q));
    }

    void add(const std::string& entity, bool is_kept) {
        entities += entity;
        if (is_kept) kept += entity;
    }

    // The expectation is a set of open pieces, one for each run of kept segments. With segments
    // kept, kept, dropped, kept over vertices v0 to v4, the pieces are v0 v1 v2 and v3 v4. The
    // vertices come by value because a closed ring is extended below.
    void add_polyline(grid_ring vertices, bool closed) {
        entities += formatted("0 POLYLINE 70 %d ", closed);
        for (const grid_point p : vertices)
            entities += "0 VERTEX" + place(p);
        entities += "0 SEQEND ";

        // The input is already written and carries just the closed flag, while the expected pieces
        // need the closing segment's end as a vertex of its own.
        if (closed) vertices.push_back(vertices.front());
        bool in_run = false;
        // Until the end of the loop body in_run tells about the previous segment, which lets a run
        // open with its first segment's start and end at the first dropped one.
        for (std::size_t i = 1; i < vertices.size(); ++i) {
            const bool is_kept = reaches(inside, corners, vertices[i - 1], vertices[i]);
            if (is_kept && !in_run) kept += "0 POLYLINE 70 0 0 VERTEX" + place(vertices[i - 1]);
            if (is_kept) kept += "0 VERTEX" + place(vertices[i]);
            if (in_run && !is_kept) kept += "0 SEQEND ";
            in_run = is_kept;
        }
        if (in_run) kept += "0 SEQEND ";
    }
};

grid_ring random_walk(std::mt19937& random) {
    grid_ring walk{random_grid_point(random)};
    // The remainder is taken while the number is unsigned, giving 0 to 6, and so -3 to 3 in the
    // end. Both steps may be 0, which repeats a vertex.
    const auto step = [&] { return static_cast<int>(random() % 7) - 3; };
    while (walk.size() < 12)
        walk.push_back({walk.back().x + step(), walk.back().y + step()});
    return walk;
}

TEST_F(tembris, keeps_what_brute_force_keeps_on_both_sides_at_map_coordinates) {
    const grid_placing placing{500000, 4100000, 7.3};
    std::mt19937 random{3};
    for (const grid_ring& corners : simple_rings(2)) {
        std::string polygon;
        for (const grid_point corner : corners)
            polygon += formatted("%f %f\n", placing(corner).x, placing(corner).y);
        write("fence.txt", polygon);

        for (const bool inside : {true, false}) {
            random_drawing drawing{corners, placing, inside};
            for (int i = 0; i < 16; ++i) {
                const grid_ring walk = random_walk(random);
                drawing.add_line(walk[0], walk[3]);
                drawing.add_polyline(walk, i % 2 == 0);
            }
            SCOPED_TRACE(testing::PrintToString(corners));
            expect_clipped(drawing.entities, drawing.kept, inside ? "/I" : "/o");
        }
    }
}

TEST_F(tembris, copies_the_header_and_nothing_behind_the_entities) {
    // The point in the BLOCKS section lies outside the fence, yet it must come through byte for
    // byte with the rest, odd padding and long decimals included.
    const std::string header =
        "999\r\n a remark \r\n0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nPOINT\r\n"
        " 10\r\n99.123456789\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n2 \r\nENTITIES\r\n";
    std::string points;
    // Sixty points carry the progress count past 50 but not to 100, so the display ends at 50.
    for (int i = 0; i < 60; ++i)
        points += "  0\r\nPOINT\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n";
    write("in.dxf", header + points + dxf_lines("0 ENDSEC 0 SECTION 2 OBJECTS 0 ENDSEC 0 EOF"));

    // No side is given, and the points at (1, 2) are kept, so inside is the default.
    const run_result result = run_program("tembris", {"site", "in.dxf", "out.dxf", "fence.txt"});
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(read("out.dxf"), header + points + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    EXPECT_THAT(result.out, StartsWith("\nAutoCAD DXF Fence Clipper."));
    EXPECT_THAT(result.out, EndsWith("\nWriting Clipped AutoCAD Entity...0"
                                     "\rWriting Clipped AutoCAD Entity...50\n"));
}

TEST_F(tembris, a_block_reference_takes_its_attributes_along_and_other_types_are_left_out) {
    // The insertion point alone decides: here it is inside at (5, 5) with the attribute outside at
    // (50, 50), and the next one has them swapped. The layer behind SEQEND belongs to the
    // reference too.
    const std::string in = " 0 INSERT 66 1 10 5 20 5 0 ATTRIB 10 50 20 50 1 OAK 0 SEQEND 8 A ";
    const std::string out = " 0 INSERT 66 1 10 50 20 5 0 ATTRIB 10 5 20 5 1 ELM 0 SEQEND ";
    const std::string plain = " 0 INSERT 10 6 20 6 0 3DLINE 10 -1 20 5 11 11 21 5 ";
    // These have places inside the fence, so it is their type that keeps them out, and the
    // vertices behind FOREIGN must go with it.
    const std::string others = " 0 CIRCLE 10 5 20 5 40 1 0 TEXT 10 5 20 5 1 A 0 ATTRIB 10 5 20 5 "
                               " 0 FOREIGN " +
                               vertex(5, 5) + vertex(50, 5) + " 0 SEQEND ";
    expect_clipped(in + out + others + plain, in + plain);
    expect_clipped(others + in + out, out, "/O");
}

TEST_F(tembris, polylines_of_every_kind_come_out_well_formed) {
    const std::string in = vertex(1, 1) + vertex(2, 2);
    const std::string away = vertex(20, 2) + vertex(30, 2);
    const std::string fault = vertex(1, 1, "30 7 70 32") + vertex(20, 1, "30 8 70 32");
    const std::string frame = vertex(3, 3, "70 16") + vertex(4, 4, "70 48");
    // In the first case just the segment from (20, 2) to (30, 2) misses the fence, so the polyline
    // splits there; both pieces repeat the header groups, and the groups of SEQEND stay with the
    // last. A closed polyline comes out open with its closing vertex written out: flags 9 become
    // 8, and 5 become 4. A lone vertex is kept by its place, frame vertices with bit 16 vanish,
    // and a missing SEQEND is supplied.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0 POLYLINE 8 A" + in + away + in + "0 SEQEND 8 A",
         "0 POLYLINE 8 A" + in + vertex(20, 2) + "0 SEQEND 0 POLYLINE 8 A" + vertex(30, 2) + in +
             "0 SEQEND 8 A"},
        {"0 POLYLINE 70 9" + fault + vertex(30, 1, "70 32") + "0 SEQEND",
         "0 POLYLINE 70 8" + fault + "0 SEQEND 0 POLYLINE 70 8" + vertex(30, 1, "70 32") +
             vertex(1, 1, "30 7 70 32") + "0 SEQEND"},
        {"0 POLYLINE" + vertex(1, 1) + "0 SEQEND 0 POLYLINE 70 5" + frame + "0 SEQEND",
         "0 POLYLINE" + vertex(1, 1) + "0 SEQEND"},
        {"0 POLYLINE 70 5" + frame + in + "0 SEQEND",
         "0 POLYLINE 70 4" + in + vertex(1, 1) + "0 SEQEND"},
        {"0 POLYLINE" + in + "0 POLYLINE" + in,
         "0 POLYLINE" + in + "0 SEQEND 0 POLYLINE" + in + "0 SEQEND"},
    };
    for (const auto& [entities, kept] : cases)
        expect_clipped(entities, kept);
}

TEST_F(tembris, a_mesh_is_written_whole_or_not_at_all) {
    // Starting at -1, this fence has the origin inside it. The polyface's face record is at (0, 0)
    // and must not count as a vertex, or polyface(40) would be kept.
    write("fence.txt", "-1 -1 10 -1 10 10 -1 10");
    // Three corners lie outside, and last_x puts the fourth inside at 5 or outside at 30 and 40.
    // The edge from (-5, 5) to (20, 5) crosses the fence in either case, so vertices decide and
    // edges do not.
    const auto mesh = [](double last_x) {
        return " 0 POLYLINE 70 17 71 2 72 2" + vertex(-5, 5, "70 64") + vertex(20, 5, "70 64") +
               vertex(20, 20, "70 80") + vertex(last_x, 5, "70 64") + "0 SEQEND ";
    };
    const auto polyface = [](double last_x) {
        return " 0 POLYLINE 70 64 71 3 72 1" + vertex(20, 5, "70 192") + vertex(30, 9, "70 192") +
               vertex(last_x, 5, "70 192") + vertex(0, 0, "70 128 71 1 72 -2 73 3") + "0 SEQEND ";
    };
    const std::string line = " 0 POLYLINE" + vertex(1, 1) + vertex(2, 2) + "0 SEQEND ";
    expect_clipped(mesh(30) + line + mesh(5) + polyface(40) + polyface(5) + mesh(40),
                   line + mesh(5) + polyface(5));
}

TEST_F(tembris, judges_each_entity_where_the_drawing_shows_it_and_writes_it_as_it_came) {
    for (const auto& [east, north] : {std::pair{0.0, 0.0}, std::pair{500000.0, 4100000.0}}) {
        write("fence.txt", formatted("%f %f\n%f %f\n%f %f\n%f %f\n", east, north, east + 10, north,
                                     east + 10, north + 10, east, north + 10));
        // A mirrored plane turns x around; one that faces along x shows its elevation as x.
        const auto mirrored = [&](double x, double y) {
            return formatted(" 10 %f 20 %f ", -(east + x), north + y);
        };
        // With the normal along x, the drawn x runs along the world's y and the drawn y runs
        // upwards, so the first coordinate is a northing and group 30 an easting.
        const auto upright = [&](double y) { return vertex(north + y, 0); };
        const auto polyline = [](const std::string& groups, const std::string& vertices) {
            return " 0 POLYLINE " + groups + vertices + " 0 SEQEND ";
        };
        const std::string in_mirror =
            polyline("230 -1", " 0 VERTEX" + mirrored(1, 1) + " 0 VERTEX" + mirrored(2, 2));
        const std::string kept_insert = " 0 INSERT 230 -1" + mirrored(5, 5);
        const std::string standing =
            polyline(formatted("210 1 230 0 30 %f", east + 5), upright(1) + upright(2));
        // Points and 3D polylines hold world coordinates even where a plane is given, so these are
        // not mirrored.
        const std::string in_the_world =
            formatted(" 0 POINT 230 -1 10 %f 20 %f ", east + 5, north + 5) +
            polyline("230 -1 70 8",
                     vertex(east + 1, north + 1, "70 32") + vertex(east + 2, north + 2, "70 32"));
        // With east at 0 the mirrored places are written as (1, 1), (2, 2) and (5, 5), which look
        // inside, but in the world their x is -1, -2 and -5.
        const std::string away =
            polyline("230 -1", " 0 VERTEX" + mirrored(-1, 1) + " 0 VERTEX" + mirrored(-2, 2)) +
            " 0 INSERT 230 -1" + mirrored(-5, 5) +
            polyline(formatted("210 1 230 0 30 %f", east + 20), upright(1) + upright(2)) +
            formatted(" 0 POINT 230 -1 10 %f 20 %f ", -(east + 5), north + 5);
        SCOPED_TRACE(east);
        expect_clipped(in_mirror + away + kept_insert + standing + in_the_world,
                       in_mirror + kept_insert + standing + in_the_world);
        expect_clipped(in_mirror + away + kept_insert, away, "/O");
    }
}

TEST_F(tembris, a_segment_with_a_bulge_is_judged_by_its_arc) {
    write("fence.txt", "0 0 50 0 50 50 0 50");
    // The chord at x 60 passes the fence by. An arc's height is its bulge times half the chord:
    // 0.9 times 35 is 31.5, so a bulge of -0.9 reaches in to x 28.5, while 0.9 swings away to 91.5
    // and -0.2 gets just to 53.
    const auto arc = [](const std::string& groups, double x, const std::string& bulge,
                        double from = -10, double to = 60) {
        return " 0 POLYLINE " + groups + vertex(x, from, "42 " + bulge) + vertex(x, to) +
               " 0 SEQEND ";
    };
    // Where a drawing is mirrored, an arc that turns the other way bulges to the same side.
    const std::string kept = arc("", 60, "-0.9") + arc("230 -1", -60, "0.9");
    const std::string dropped =
        arc("", 60, "0.9") + arc("", 60, "0") + arc("230 -1", -60, "-0.9") + arc("", 60, "-0.2");
    // A bulge bends the segment that leaves its vertex, here the closing one. The straight first
    // segment is dropped, so the result starts at (60, -10).
    const std::string closing =
        " 0 POLYLINE 70 1" + vertex(60, 60) + vertex(60, -10, "42 -0.9") + " 0 SEQEND ";
    expect_clipped(dropped + kept + closing, kept + " 0 POLYLINE 70 0" +
                                                 vertex(60, -10, "42 -0.9") + vertex(60, 60) +
                                                 " 0 SEQEND ");
    // The chord is 30 long and inside, but the arc rises 13.5 from x 40 to 53.5, past the fence at
    // 50.
    const std::string reaching_out = arc("", 40, "0.9", 10, 40);
    expect_clipped(arc("", 40, "-0.9", 10, 40) + reaching_out + arc("", 40, "0", 10, 40),
                   reaching_out, "/O");
}

TEST_F(tembris, writes_what_is_drawn_on_a_sheet_as_it_came) {
    // Group 67 with 1 puts an entity on the sheet, where the fence has no say. These lie outside
    // the square, and the closed polyline must keep its flag and its frame vertex, which clipping
    // would change.
    const std::string sheet =
        " 0 POINT 67 1 10 50 20 50 0 LINE 67 1 10 50 20 50 11 60 21 50 0 POLYLINE 67 1 70 1" +
        vertex(50, 50, "70 16") + vertex(60, 50) + vertex(60, 60) +
        " 0 SEQEND 0 INSERT 67 1 66 1 10 50 20 50 0 ATTRIB 67 1 10 50 20 50 1 OAK 0 SEQEND 67 1 ";
    const std::string model = " 0 POINT 67 0 10 5 20 5 0 POINT 10 50 20 50 ";
    const auto mesh = [](const std::string& groups, double x) {
        return " 0 POLYLINE " + groups + " 70 16 71 2 72 1" + vertex(x, 5, "70 64") +
               vertex(x + 1, 5, "70 64") + " 0 SEQEND ";
    };
    expect_clipped(sheet + model + mesh("67 1", 5) + mesh("", 50),
                   sheet + " 0 POINT 67 0 10 5 20 5 " + mesh("67 1", 5));
    expect_clipped(" 0 POINT 67 1 10 5 20 5 0 POINT 10 5 20 5 ", " 0 POINT 67 1 10 5 20 5 ", "/O");
}

TEST_F(tembris, judges_drawings_as_cad_programs_write_them_and_refuses_later_releases) {
    for (const site_origin site : {site_origin{}, site_origin{500000, 4100000}})
        for (const cad_drawing& cad : cad_drawings(site)) {
            SCOPED_TRACE(cad.name + formatted(" at %.0f", site.east));
            write("in.dxf", cad.drawing);
            write("out.dxf", "earlier");
            // Nine is the length of the searched text, so this is the place just behind the
            // section's header.
            const std::size_t entities = cad.drawing.find("ENTITIES\n") + 9;
            for (const cad_fence fence : {cad_fence::below_chords, cad_fence::at_chords}) {
                write("fence.txt", fence_text(site, fence));
                const run_result result = clip();
                if (!cad.refusal.empty()) {
                    EXPECT_TRUE(failed_with(result, cad.refusal));
                    EXPECT_EQ(read("out.dxf"), "earlier");
                    continue;
                }
                const std::string& kept =
                    fence == cad_fence::below_chords ? cad.kept_below_chords : cad.kept_at_chords;
                ASSERT_TRUE(succeeded(result));
                EXPECT_EQ(plain_words(read("out.dxf")),
                          plain_words(cad.drawing.substr(0, entities) +
                                      dxf_lines(kept + " 0 ENDSEC 0 EOF")));
            }
        }
}

TEST_F(tembris, a_remark_ends_the_polygon) {
    // The numbers pair up across line ends into (0, 0), (10, 0), (10, 10) and (0, 0) again, a
    // triangle below the diagonal. The pairs behind END are not used, and the run still succeeds.
    write("fence.txt", "0 0 10\r\n0\t10 10 0 0\r\nEND of lot 12\r\n0 20 -5 20\r\n");
    expect_clipped("0 POINT 10 8 20 2 0 POINT 10 2 20 8", "0 POINT 10 8 20 2");
    EXPECT_THAT(clip().out, HasSubstr("fence.txt> is unreadable after point 4."));
}

TEST_F(tembris, a_failed_run_says_why_and_leaves_every_file_as_it_was) {
    struct failure {
        std::string polygon;
        std::string drawing;
        std::string message;
    };
    const std::string square = read("fence.txt");
    const std::string good = dxf_drawing("0 POINT 10 1 20 1");
    const std::string insert = "0 INSERT 66 1 10 1 20 1 0 ATTRIB ";
    // Points that are equal or nearly so count once, which leaves the second and third polygons
    // with two. In 5 1O the letter ends the number and makes (5, 1) point 4; that is fatal here,
    // where the ring is still open, unlike the remark behind a closed ring in the test above.
    const std::vector<failure> failures{
        {"", good, "Polygon has less than 3 pts-ignored"},
        {"0 0 5 5 0 0", good, "Polygon has less than 3 pts-ignored"},
        {"0 0 5 5 5 5.00001 0.00001 0", good, "Polygon has less than 3 pts-ignored"},
        {"0 0 9 9 9 0 0 9", good, "Segments in Polygon  Cross."},
        {"0 0 9 0 9 9 5 1O 0 9", good, "is unreadable after point 4."},
        {"0 0 9 0 9 9 1e200 1e200 0 9", good, "is unreadable after point 3."},
        {"1e16 0 9 0 9 9 0 9", good, "is unreadable after point 0. A coordinate beyond"},
        {"0 0 9 0 9 9 0 -2e15", good, "after point 3. A coordinate beyond 1e+15 is too large."},
        {square, "", "Unable to open <\\qor\\p\\site\\in.dxf> or <\\qor\\p\\site\\out.dxf>."},
        {square, good.substr(0, good.find("ENDSEC")), "Bad Entity."},
        {square, binary_dxf_drawing(""), "Unable to clip the binary DXF file"},
        {square, dxf_drawing("0 LINE 10 1 20 1 11 2"), "Reading 3dline Entity Fields."},
        {square, dxf_drawing("0 POINT 10 1"), "Reading Entity Fields."},
        {square, dxf_drawing("0 POLYLINE 0 VERTEX 20 1 0 SEQEND"), "Reading Entity Fields."},
        {square, dxf_drawing(insert), "Incomplete Block Reference."},
        {square, dxf_drawing(insert + "0 POLYLINE 0 SEQEND"), "Incomplete Block Reference."},
    };
    write("in.dxf", good);
    ASSERT_TRUE(succeeded(clip()));
    const std::string earlier = read("out.dxf");
    // Listed after a good run, so a draft that a failed run leaves behind shows up as an extra
    // name.
    const std::vector<std::string> names = files();
    for (const auto& [polygon, drawing, message] : failures) {
        write("fence.txt", polygon);
        write("in.dxf", drawing);
        EXPECT_TRUE(failed_with(clip(), message)) << polygon;
        EXPECT_EQ(read("out.dxf"), earlier) << message;
        EXPECT_EQ(files(), names) << message;
    }
}

TEST_F(tembris, a_full_disk_is_reported_whenever_it_shows) {
    write("out.dxf", "earlier");
    // Twenty points can wait in a write buffer until the file is closed, while 20000 overrun it,
    // so the error can surface at the close or in the midst of writing.
    for (const int count : {20, 20000}) {
        std::string points;
        for (int i = 0; i < count; ++i)
            points += "0 POINT 10 1 20 1 ";
        write("in.dxf", dxf_drawing(points));
        EXPECT_TRUE(failed_with(clip("/I", {.largest_file = 500}),
                                "Error Writing to DXF File. Disk Full?"));
        EXPECT_EQ(read("out.dxf"), "earlier");
    }
}

TEST_F(tembris, refuses_a_command_line_that_cannot_work) {
    const std::string drawing = dxf_drawing("0 POINT 10 50 20 50");
    write("in.dxf", drawing);
    for (const char* output : {"in.dxf", "IN.DXF", "fence.txt"})
        EXPECT_TRUE(failed_with(run_program("tembris", {"site", "in.dxf", output, "fence.txt"}),
                                "would overwrite the input file"));
    // The project's own files, whether they are there or not, and the drafts by which they change.
    const std::string options = read("site.dft");
    for (const char* output :
         {"err.log", "ERR.LOG", "site.dft", "Site.DFT", "err.log$new", "SITE.dft$NEW"}) {
        const run_result result = run_program("tembris", {"site", "in.dxf", output, "fence.txt"});
        EXPECT_TRUE(failed_with(result, "The output would overwrite the project's file <"))
            << output;
        EXPECT_EQ(read("site.dft"), options);
    }
    // This path leads back to the input and would get past a plain comparison of names.
    EXPECT_TRUE(
        failed_with(run_program("tembris", {"site", "in.dxf", "..\\site\\in.dxf", "fence.txt"}),
                    "Invalid name <..\\site\\in.dxf>."));
    EXPECT_EQ(read("in.dxf"), drawing);

    EXPECT_TRUE(failed_with(run_program("tembris", {"site", "in.dxf", "out.dxf", "none.txt"}),
                            "Unable to open polygon file <\\qor\\p\\site\\none.txt>."));
    const run_result result = run_program("tembris", {"site", "in.dxf", "out.dxf"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(result.out + result.err,
                HasSubstr("Usage: tembris <project> <dxfin> <dxfout> <polygon> </I/O>"));
}

} // namespace
} // namespace qor::test
