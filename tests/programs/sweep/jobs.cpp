/*
 * Provides the table of program runs that the sweep goes through and the site in which they run.
 * whole_site_test::SetUp builds the surfaces north and south, writes the input files and runs some
 * of the programs on them; prepare() then fits that site to one job by changing its defaults and
 * removing files. The small functions at the top are the changes that jobs name, and the drawings
 * and survey points after them become files in write_inputs.
 */
#include "tests/programs/sweep/jobs.h"

#include "support/colours.h"
#include "tests/harness/faults.h"
#include "tests/harness/keys.h"
#include "tests/harness/old_surface.h"
#include "tests/programs/tembris/drawings.h"

#include <iterator>
#include <sstream>

namespace qor::test {
namespace {

using namespace keys;

// Fills the options of a row that goes on to its last field, the files to remove, but needs no
// change of defaults.
void as_they_are(project_defaults&) {}

void forms(project_defaults& d) {
    d.general.interactive = true;
}

void faces_in_ranges(project_defaults& d) {
    d.general.range_view = true;
    d.tin.entity_type = view_entity::faces_3d;
    d.tin.range_count = 5;
}

void solids_by_form(project_defaults& d) {
    // Has to come first, since it sets the entity type to 3D faces, which is replaced below; the
    // range view and the 5 ranges remain.
    faces_in_ranges(d);
    forms(d);
    d.tin.entity_type = view_entity::solids_2d;
    d.tin.range_type = range_kind::elevation;
}

void counted_cells(project_defaults& d) {
    d.general.grid_cells = {.number_in_m = true, .number_in_n = true};
}

void random_points(project_defaults& d) {
    d.general.contour_data = false;
}

void common_options(project_defaults& d) {
    d.general.extract_points = true;
    d.general.print.to_file = d.general.print.site_line = true;
    d.general.print.date = false;
    d.printer.left_margin = d.printer.right_margin = 2;
    d.printer.top_margin = d.printer.bottom_margin = 2;
    d.tin.base_elevation = 50;
    d.thrd.grid = {5, 5, 90, 80, 0.1, 12, 9};
}

// Group codes alternate with their values. The first polyline is closed, lies at 101.5 and has a
// bulge of 0.5 on its first vertex; the second is a 3D one whose vertices bring their own
// elevations, 99 and 98. One each of several other entity types follows. The layers A and B are
// the ones that layers.txt lists.
const std::string entities =
    "0 POLYLINE 8 A 66 1 70 1 30 101.5" + vertex(10, 10, "30 0 42 0.5") + vertex(70, 15, "30 0") +
    vertex(60, 80, "30 0") + "0 SEQEND 0 POLYLINE 8 B 66 1 70 8" + vertex(0, 50, "30 99 70 32") +
    vertex(95, 55, "30 98 70 32") + "0 SEQEND 0 POINT 8 A 10 33 20 44 30 100" +
    " 0 LINE 10 0 20 0 30 1 11 90 21 70 31 2 0 ARC 10 50 20 50 40 33 50 10 51 300"
    " 0 CIRCLE 10 40 20 40 40 25 0 TEXT 10 30 20 30 40 2 1 note 0 INSERT 66 1 2 TREE 10 40 20 30"
    " 0 ATTRIB 10 40 20 30 1 oak 0 SEQEND 0 SOLID 10 0 20 0 11 50 21 0 12 0 22 50 13 50 23 50"
    " 0 3DFACE 10 0 20 0 30 1 11 90 21 10 31 2 12 80 22 90 32 3 13 5 23 70 33 4";

std::string binary_contours() {
    // The argument types matter: binary DXF holds group 70 as a 16-bit integer, but 10, 20, 30 and
    // 42 as doubles.
    std::string groups = binary_text(0, "POLYLINE") + binary_text(8, "A") +
                         binary_number(70, std::int16_t{1}) + binary_number(30, 101.5);
    for (const point3& corner : {point3{10, 10}, {70, 15}, {60, 80}})
        groups += binary_text(0, "VERTEX") + binary_number(10, corner.x) +
                  binary_number(20, corner.y) + binary_number(30, 7.0) + binary_number(42, 0.25);
    return binary_dxf_drawing(groups + binary_text(0, "SEQEND"));
}

std::string survey_lines() {
    std::string text;
    for (int number = 1; const point3& point : scattered(12))
        text += survey_line("GS", "ground", std::to_string(number++), formatted("%.3f", point.z),
                            formatted("%.3f", point.x), formatted("%.3f", point.y)) +
                "\r\n";
    return text;
}

} // namespace

// A row gives a name, a command, files, keys to type, options and files to remove; the later ones
// may be left off. Other tests edit the commands by position: the project is the second word, or
// the third for durnel, and from the third word on a surface is known by being called north or
// south, a file by ending in .dxf or .txt. A new command has to fit that.
std::vector<sweep_job> sweep_jobs() {
    // The leading blank keeps these names apart from whatever a row puts before them; words_of
    // ignores it where nothing does.
    const std::string tin = " north.tin north.pnt";
    const std::string options = " site.dft qorsys.cfg";
    const std::string leave = escape + escape;
    // clang-format off
    return {
        {"brovan_lines", "brovan site north", tin + options},
        {"brovan_faces", "brovan site north /B", tin + " site.dft", "", faces_in_ranges},
        {"brovan_form", "brovan site north", "site.dft", ctrl_d + ctrl_d, solids_by_form},
        {"brovan_redraw", "brovan site north /E /G", tin},
        {"durnel_replace", "durnel plan site north 7 0", "plan.txt" + options},
        {"durnel_append", "durnel plan site north 7 1", "plan.txt northpnt.txt", "2-5 9\r\r\r", forms},
        {"ferrow_print", "ferrow site north 0", "northflt.bin" + options, f3 + f2 + "    " + leave},
        {"ferrow_describe", "ferrow site north 1", "northflt.txt", f2 + escape + f4 + "a\rb\r" + leave},
        {"ferrow_delete", "ferrow site north 2", "northflt.bin", down + f5 + "y\r" + escape},
        {"ferrow_dxf", "ferrow site north 3", "northflt.bin site.dft"},
        {"ferrow_numbers", "ferrow site north 4", "northflt.bin base.inf plan.txt", "\r1-3\rbank\r\r" + escape},
        {"ferrow_append", "ferrow site north 5", "northflt.bin northflt.txt"},
        {"ferrow_create", "ferrow site north 5", "northflt.txt", "", as_they_are, "northflt.bin"},
        {"ferrow_breaklines", "ferrow site north 6", "northbrk.bin northbrk.txt"},
        {"morvat_elevations", "morvat site north", "northran.dta" + tin + options},
        {"morvat_differences", "morvat site south north", "south.tin" + tin},
        {"morvat_water", "morvat site north /W", "northran.dta site.dft" + tin, "rain\r", forms},
        {"olbrick", "olbrick", "YARD.TIN YARD.PNT YARDPNT.TXT YARDSCT.DTA qor.dft", "y\n"},
        {"pashin_breaklines", "pashin site north", "northctr.bin northpnt.tmp northpnt.txt" + options},
        {"pashin_points", "pashin site north", "northctr.bin site.dft", "", random_points},
        {"pashin_form", "pashin site north", "site.dft", ctrl_d, forms},
        {"project", "project site north", "northgrd.bin northprj.dta" + options},
        {"project_form", "project site north", "site.dft", ctrl_d, forms},
        {"qornew", "qornew field /B", "qor.dft"},
        {"qortin", "qortin site north /Z1", "northpnt.txt northflt.bin northbrk.bin qorsys.cfg"},
        {"quendle_create", "quendle site north", "site.xst" + tin + options, "", as_they_are, "site.xsb"},
        {"quendle_update", "quendle site /M", "site.xsb site.xst surfaces.txt", "n\r\rnew\r"},
        {"ravlok", "ravlok site north 1", "northgcf.dta" + tin + options},
        {"ravlok_counted", "ravlok site north /G", "site.dft" + tin, "", counted_cells},
        {"ravlok_form", "ravlok site north 0", "site.dft", ctrl_d, forms, "northgrd.bin"},
        {"skelmir_edit", "skelmir site north", "northtin.edx north.trm" + tin + options, "y\r"},
        {"skelmir_trim", "skelmir site north 45", "north.trm" + tin},
        {"tembris_inside", "tembris site northctr.dxf cut.dxf fence.txt /I", "northctr.dxf fence.txt"},
        {"tembris_outside", "tembris site northctr.dxf cut.dxf fence.txt /O", "northctr.dxf fence.txt"},
        {"zintar_text", "zintar site north /F", "northctr.dxf layers.txt" + options, "", as_they_are, "northpnt.tmp"},
        {"zintar_binary", "zintar site south A", "southctr.dxf"},
    };
    // clang-format on
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream stream{text};
    // Splits at white space, so no name in a row can contain a blank; an empty text gives no
    // words.
    return {std::istream_iterator<std::string>{stream}, {}};
}

void whole_site_test::prepare(const sweep_job& job) const {
    change_defaults(job.options);
    // Removing a file that is not there is no error.
    for (const std::string& name : words_of(job.without))
        std::filesystem::remove(file(name));
}

// The order matters: the programs need the defaults, inputs and surfaces made before they run, and
// write_old_project reads files of the surface south as well as site.xst. A failed assertion ends
// the set-up, and the test body is then not run.
void whole_site_test::SetUp() {
    change_defaults(common_options);
    default_screen_config();
    ASSERT_TRUE(write_screen_config());
    write_inputs();
    build_surface(square_grid(5, 25), "south");
    build_surface(roughened(scattered(70)));
    write_old_project();
    // Puts a single edit in place of the six from write_inputs for the runs below; the last
    // write_inputs brings the six back for the jobs.
    write("northtin.edx", "AP 30 35 105\r\n");
    ASSERT_TRUE(succeeded(run_program("skelmir", {"site", "north"})));
    ASSERT_TRUE(succeeded(run_program("skelmir", {"site", "north", "30"})));
    for (const char* program : {"ravlok", "quendle", "zintar"})
        ASSERT_TRUE(succeeded(run_program(program, {"site", "north"})));
    // The programs have used some of them up.
    write_inputs();
}

// Runs twice in SetUp, so each write has to replace what an earlier one or a program has left.
void whole_site_test::write_inputs() const {
    write_file(drive('c') / "acad/qor/points/plan.txt", survey_lines());
    // Names the file written just above, by its path on the drive without the drive letter.
    write("base.inf", "\\acad\\qor\\points\\plan.txt\r\n");
    write("northflt.bin",
          fault_file_bytes({{1, "S", "ditch", {{20, 20, 95}, {50, 30, 94}, {80, 25, 93}}},
                            {2, "P", "wall", {{20, 60, 1}, {45, 75, 1}}}}));
    write("northbrk.bin", fault_file_bytes({{1, "S", "bank", {{60, 60, 99}, {85, 70, 99}}}}));
    for (const char* name : {"northflt.txt", "northbrk.txt"})
        write(name, "title\r\nS10 10 90\r\n 15 40 91\r\nP70 40 0\r\n 90 45 0\r\n");
    // The first AL starts at 40 50, the point that the first AP adds, so the lines cannot be
    // reordered freely.
    write("northtin.edx", "AP 40 50 120\r\nAP 55 45 110\r\nAL 40 50 20 20\r\nAL 25 80 85 15\r\n"
                          "DL 30 40 60 42\r\nDL 20 20 50 30\r\n");
    write("northgcf.dta", "10 10 80 90 0.2 10 12\r\n");
    write("northprj.dta", "10 20 80 70\r\n-20 30 150 40\r\n");
    write("northran.dta", "40 50\r\n20 20\r\n66 33\r\n75 80\r\n500 2\r\n");
    // After GROUP and its name, each section has a name and two points. B starts at a negative x,
    // and C follows the first stretch of the ditch in northflt.bin, from 20,20 to 50,30.
    write("site.xst", "GROUP\r\nRoad\r\nA\r\n10,20\r\n90,70\r\nB\r\n-20,50\r\n130,55\r\n"
                      "GROUP\r\nDitch\r\nC\r\n20,20\r\n50,30\r\n");
    write("surfaces.txt", "north\r\nsouth\r\n");
    write("layers.txt", "A\r\nB\r\n");
    // Five corners; the first is not repeated at the end.
    write("fence.txt", "20 20\r\n80 25\r\n50 50\r\n75 85\r\n15 70\r\n");
    write("northctr.dxf", dxf_drawing(entities));
    write("southctr.dxf", binary_contours());
}

// Lays out the files that the olbrick job names, on drive d and outside the site. They are made
// from the surface south and from site.xst, so both have to exist by then.
void whole_site_test::write_old_project() const {
    const std::filesystem::path folder = drive('d') / "YARV/DATA";
    std::filesystem::create_directories(folder);
    const surface_bytes old = aged({read("south.tin"), read("south.pnt")}, 10);
    write_file(folder / "YARD.TIN", old.tin);
    write_file(folder / "YARD.PNT", old.pnt);
    write_file(folder / "YARDPNT.TXT", read("southpnt.txt"));
    write_file(folder / "YARDSCT.DTA", read("site.xst"));
}

} // namespace qor::test
