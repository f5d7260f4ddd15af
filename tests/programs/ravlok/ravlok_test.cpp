/*
 * Runs the grid program on small surfaces and checks what it leaves on disk: the grid file, its
 * drawing, the error log and the defaults. A test builds a surface, stores a grid definition in
 * the defaults, runs the program and reads the results back by their offsets. Elevations are
 * compared with a known plane or with a search of all triangles. Others watch the folder during a
 * failing run, work the form through a terminal or call the node pass directly. The last suite
 * repeats the search on several sites and machines.
 */
#include "programs/ravlok/grid_pass.h"
#include "programs/ravlok/grid_screen.h"
#include "terrain/screens.h"
#include "terrain/surface.h"
#include "tests/harness/drawing.h"
#include "tests/harness/grid_layout.h"
#include "tests/harness/keys.h"
#include "tests/harness/site_variants.h"
#include "tests/harness/terminal.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

/// A grd.bin, read from its offsets.
struct grid_on_disk {
    std::string bytes;

    double real(int offset) const { return number_at<double>(bytes, offset); }
    // Both counts are signed sixteen-bit numbers, so neither can pass 32767.
    int rows() const { return number_at<std::int16_t>(bytes, grid_file_layout::rows); }
    int columns() const { return number_at<std::int16_t>(bytes, grid_file_layout::columns); }

    std::vector<point3> nodes() const {
        namespace layout = grid_file_layout;
        // The file holds elevations only, so each position is worked out from the start, the angle
        // and the two cell sizes.
        const double angle = real(layout::rotation);
        const point3 first = number_at<point3>(bytes, layout::start);
        std::vector<point3> all;
        // Nodes lie row by row, with M running fastest: in a grid of 4 columns, node 6 is column 2
        // of row 1.
        for (int i = 0; i < rows() * columns(); ++i) {
            const double m = real(layout::cell_size_m) * (i % columns());
            const double n = real(layout::cell_size_n) * (i / columns());
            all.push_back({first.x + m * std::cos(angle) + n * std::cos(angle + pi / 2),
                           first.y + m * std::sin(angle) + n * std::sin(angle + pi / 2),
                           real(layout::nodes + 8 * i)});
        }
        return all;
    }
};

/// The files of a folder that were made, changed or removed, in the order in which it happened.
class folder_changes {
public:
    struct change {
        std::string name;
        std::uint32_t what; ///< IN_CREATE, IN_MODIFY or IN_DELETE
    };

    // Without IN_NONBLOCK the last read in so_far() would wait for a change that never comes. Only
    // changes after this point are recorded, so the object must exist before the run it is to
    // follow.
    explicit folder_changes(const std::filesystem::path& folder)
        : watch_{inotify_init1(IN_NONBLOCK | IN_CLOEXEC)} {
        EXPECT_GE(inotify_add_watch(watch_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_DELETE), 0);
    }
    // A copy would close the same descriptor a second time.
    folder_changes(const folder_changes&) = delete;
    folder_changes& operator=(const folder_changes&) = delete;
    ~folder_changes() { close(watch_); }

    /// Those since the folder was first watched.
    std::vector<change> so_far() const {
        std::vector<change> changes;
        // The events are read in place through a cast, so the buffer needs their alignment. It
        // holds many events, and a read gives only whole ones.
        alignas(inotify_event) std::array<char, 65536> buffer;
        for (ssize_t size; (size = read(watch_, buffer.data(), buffer.size())) > 0;)
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                EXPECT_FALSE(event->mask & IN_Q_OVERFLOW) << "too many changes to follow";
                // An event without a name concerns the folder itself or the queue, not a file in
                // it.
                if (event->len > 0) changes.push_back({event->name, event->mask});
                // The length covers the name with its padding of zeros, so it and not the length
                // of the string leads to the next event.
                at += static_cast<ssize_t>(sizeof *event + event->len);
            }
        // Reading empties the queue, so a second call would give only what has happened since this
        // one.
        return changes;
    }

private:
    int watch_;
};

class ravlok : public surface_test {
protected:
    /// The sizes are along N, then along M.
    void define(const grid_definition& grid, cell_options cells = {}) const {
        change_defaults([&](project_defaults& d) {
            d.thrd.grid = grid;
            // Cell options are replaced as well: a call without them sets both axes back to sizes
            // and lets go of the upper point.
            d.general.grid_cells = cells;
        });
    }

    run_result run_ravlok(const run_options& options = {}) const {
        return run_program("ravlok", {"site", "north"}, options);
    }

    grid_on_disk make_grid(const run_options& options = {}) const {
        // A failed run marks the test but does not stop it, and the file is read all the same.
        EXPECT_TRUE(succeeded(run_ravlok(options)));
        return {read("northgrd.bin")};
    }

    /// Each face as its four corners, "x,y,z".
    std::vector<std::string> faces() const {
        std::vector<std::string> all;
        for (const drawing_item& item : read_drawing(file("northgrd.dxb"))) {
            EXPECT_EQ(item.kind, item_kind::face3d);
            EXPECT_EQ(item.layer, "3D-GRID");
            std::ostringstream text;
            for (const point3& p : item.points)
                text << ' ' << p.x << ',' << p.y << ',' << p.z;
            // Each corner is written with a blank in front, and the first of these is dropped.
            all.push_back(text.str().substr(1));
        }
        return all;
    }

    void expect_harmless_failure(std::string_view text, const run_options& options = {}) const {
        project_test::expect_harmless_failure(
            {"northgrd.bin", "northgrd.dxb"}, [&] { return run_ravlok(options); }, text);
    }
};

TEST_F(ravlok, the_grid_file_byte_for_byte) {
    build_surface(square_grid(5), "northern");
    // Along M 60 by 20 makes four columns, and along N 20 by 10 makes three rows. The surface ends
    // at x 40, so the columns at 50 and 70 have no elevation.
    define({10, 20, 70, 40, 0, 10, 20});
    change_defaults([](project_defaults& d) {
        d.tin.base_elevation = 100;
        d.tin.vertical_scale = 2;
    });
    const run_result result = run_program("ravlok", {"site", "northern", "/G"});
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(result.message, "3D-GRID");

    const auto zeros = [](int count) { return std::string(count, '\0'); };
    // The numbers 95 and 110 in the header are the lowest and highest of the nodes further down,
    // without the 1e20 of the empty ones. Of the name "northern" only the first five letters are
    // stored.
    std::string expected = bytes_of(10.0, 20.0) + zeros(12) + bytes_of(70.0, 40.0) + zeros(12) +
                           bytes_of(0.0, 10.0, 20.0, 95.0, 110.0) + zeros(16) + bytes_of(1e10) +
                           zeros(20) + bytes_of(-1e10) + zeros(4) + "north" + zeros(1) +
                           bytes_of(std::int16_t{3}, std::int16_t{4}) + zeros(26) +
                           bytes_of(100.0, 110.0, 1e20, 1e20, 97.5, 107.5, 1e20, 1e20) +
                           bytes_of(95.0, 105.0, 1e20, 1e20);
    // Twelve more empty values follow the twelve nodes, so a reader must go by the counts and not
    // by the length of the file.
    for (int unused = 0; unused < 12; ++unused)
        expected += bytes_of(1e20);
    EXPECT_EQ(read("northerngrd.bin"), expected);
}

TEST_F(ravlok, nodes_on_the_border_have_elevations_in_every_quadrant) {
    // The first four grids cover the same square from each of its corners, a quarter turn apart.
    // The last two run backwards: the fifth along both axes, the sixth along M.
    const struct {
        point3 start, end;
        double angle;
    } grids[] = {
        {{0, 0}, {70, 70}, 0},          {{70, 0}, {0, 70}, pi / 2}, {{70, 70}, {0, 0}, pi},
        {{0, 70}, {70, 0}, 3 * pi / 2}, {{70, 70}, {0, 0}, 0},      {{0, 0}, {70, 70}, -pi / 2},
    };
    // At the second origin the turned coordinates are rounded more coarsely, and a border node may
    // fall a hair outside the surface. It must get its elevation even so.
    for (const point3& origin : {point3{0.1, 0.1}, point3{500000.1, 4100000.1}}) {
        build_surface(moved(square_grid(8), origin));
        for (const auto& [start, end, angle] : grids) {
            SCOPED_TRACE(testing::Message() << origin.x << ", " << start.x << " at " << angle);
            // These are numbers of cells, 29 along N and 21 along M, which gives 30 rows of 22
            // nodes. Most of the nodes thus miss the points of the surface, which are 10 apart.
            define({origin.x + start.x, origin.y + start.y, origin.x + end.x, origin.y + end.y,
                    angle, 29, 21},
                   {.number_in_m = true, .number_in_n = true});
            const std::vector<point3> nodes = make_grid(little_memory).nodes();
            ASSERT_EQ(nodes.size(), 30U * 22);
            for (const point3& node : nodes)
                ASSERT_NEAR(node.z, tilted_plane(node, origin), 1e-6);
        }
    }
}

TEST_F(ravlok, a_grid_along_a_turned_border_keeps_its_outer_nodes_and_no_more) {
    for (const point3& origin : {point3{1, 1}, map_origin}) {
        build_surface(moved(square_grid(6, 10, 30), origin));
        // The end is that of a site one cell larger, 60 along each side, drawn in by a fraction of
        // a grid cell. The grid must still have 25 columns.
        const point3 end = moved(square_grid(7, 10, 30), origin).back();
        define({origin.x, origin.y, end.x - 0.1, end.y - 0.4, pi / 6, 2.5, 2.5});
        const grid_on_disk grid = make_grid();
        ASSERT_EQ(grid.columns(), 25);

        const std::vector<point3> nodes = grid.nodes();
        for (int i = 0; i < std::ssize(nodes); ++i) {
            // The site is 50 wide, or 20 steps of 2.5, so node 20 lies on its border and 21 to 24
            // lie beyond.
            const bool on_site = i % 25 <= 20 && i / 25 <= 20;
            ASSERT_NEAR(nodes[i].z, on_site ? tilted_plane(nodes[i], origin) : 1e20, 1e-6) << i;
        }
    }
}

TEST_F(ravlok, not_one_bit_depends_on_the_memory) {
    build_surface(moved(roughened(square_grid(21, 5)), map_origin));
    define({500000, 4100000, 500100, 4100100, 0, 2.5, 2});
    // The bytes are compared whole, with no tolerance: a sum taken in another order under little
    // memory could differ in its last bit and would show here.
    EXPECT_EQ(make_grid(little_memory).bytes, make_grid().bytes);
}

TEST_F(ravlok, trimmed_triangles_give_no_elevation_but_the_border_they_leave_does) {
    const disk_tin tin = build_surface(roughened(square_grid(7)));
    std::string bytes = read("north.tin");
    // A triangle belongs to the hole if all three corners lie in the square from 20 to 40, its
    // edge included.
    const auto in_hole = [&](int n) { return contains({20, 20, 40, 40}, tin.points[n]); };
    for (const disk_triangle& triangle : tin.triangles)
        if (std::ranges::all_of(triangle.vertex, in_hole))
            bytes[triangle.offset + tin_layout::triangle::flags] |=
                static_cast<char>(tin_layout::trimmed_bit);
    write("north.tin", bytes);

    define({0, 0, 60, 60, 0, 5, 5});
    const std::vector<point3> nodes = make_grid(little_memory).nodes();
    // Of the nodes 5 apart, only those at 25, 30 and 35 on both axes are strictly inside the hole,
    // three by three. Those on its edge still touch a triangle that was not trimmed.
    EXPECT_EQ(std::ranges::count(nodes, 1e20, &point3::z), 9);
    // The surface is read again after the patch, so that the search leaves out the same triangles.
    const disk_tin trimmed = stored_surface();
    for (const point3& node : nodes)
        ASSERT_NEAR(node.z, brute_force_elevation(trimmed, node).value_or(1e20), 1e-6);
}

TEST_F(ravlok, one_cell_has_four_skirts_down_to_the_lowest_elevation) {
    build_surface({{0, 0, 3}, {10, 0, 5}, {0, 10, 4}, {10, 10, 6}});
    define({0, 0, 10, 10, 0, 10, 10});
    // Heights are stretched from the lowest elevation, 3, which stays put: 5 becomes 3 + 2 x 2 =
    // 7, 4 becomes 5 and 6 becomes 9.
    change_defaults([](project_defaults& d) { d.tin.vertical_scale = 2; });
    make_grid();
    // The order counts: the four skirts come before the face of the cell. A skirt has no height at
    // a corner that is itself the lowest.
    EXPECT_THAT(faces(), ElementsAre("0,10,5 0,0,3 0,0,3 0,10,3", "10,0,7 10,10,9 10,10,3 10,0,3",
                                     "10,0,7 0,0,3 0,0,3 10,0,3", "10,10,9 0,10,5 0,10,3 10,10,3",
                                     "0,0,3 0,10,5 10,10,9 10,0,7"));
}

TEST_F(ravlok, skirts_follow_the_mesh_where_cells_are_missing) {
    // The surface is a triangle, and the nodes at 2,1 and 1,2 and 2,2 fall outside it. Only one
    // cell has all four corners.
    build_surface({{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {0, 1, 5}, {1, 1, 5}, {0, 2, 5}});
    define({0, 0, 2, 2, 0, 1, 1});
    change_defaults([](project_defaults& d) { d.tin.base_elevation = 1; });
    make_grid();
    // Four skirts go round the complete cell. Two more hang from the edges to 2,0 and to 0,2,
    // where both ends have an elevation though no face adjoins. All reach down to the base of 1.
    EXPECT_THAT(faces(), ElementsAre("0,1,5 0,0,5 0,0,1 0,1,1", "1,0,5 0,0,5 0,0,1 1,0,1",
                                     "0,0,5 0,1,5 1,1,5 1,0,5", "1,0,5 2,0,5 2,0,1 1,0,1",
                                     "1,1,5 1,0,5 1,0,1 1,1,1", "0,1,5 1,1,5 1,1,1 0,1,1",
                                     "0,2,5 0,1,5 0,1,1 0,2,1"));

    change_defaults([](project_defaults& d) { d.general.skirts = false; });
    make_grid();
    EXPECT_THAT(faces(), ElementsAre("0,0,5 0,1,5 1,1,5 1,0,5"));
}

TEST_F(ravlok, mode_1_takes_the_whole_definition_from_its_file_or_ends_the_run) {
    build_surface(square_grid(5));
    // The stored definition would give four rows of four, so the counts below can only come from
    // the file.
    define({1, 1, 31, 31, 0, 10, 10});
    const auto with_file = [&] { return run_program("ravlok", {"site", "north", "1"}); };
    // The file gives the size along M before the one along N, the other way round from define().
    // Turned a quarter, the grid is 20 long along M and 30 along N, so steps of 2 and 5 make 11
    // columns and 7 rows. The minus sign does not change the count.
    write("northgcf.dta", "35 5\r\n5 25\r\n1.5707963267949 -2 5\r\n");
    ASSERT_TRUE(succeeded(with_file()));
    const grid_on_disk grid{read("northgrd.bin")};
    EXPECT_THAT(std::pair(grid.rows(), grid.columns()), Pair(7, 11));

    // Any other grid than the file's would be taken for the one asked for.
    const std::string unread = "Unable to read the seven numbers of the grid definition in ";
    // No text at all means that the file is absent, which has its own message. A missing number,
    // commas or a word among the numbers all count as unread.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "Unable to open file "},
        {"", unread},
        {"35 5\r\n5 25\r\n1.5707963267949 -2\r\n", unread},
        {"35,5 5,25 1.5707963267949,-2,5", unread},
        {"11 21 nonsense 5 0 1 1", unread},
    };
    for (const auto& [text, complaint] : cases) {
        if (text)
            write("northgcf.dta", *text);
        else
            std::filesystem::remove(file("northgcf.dta"));
        project_test::expect_harmless_failure({"northgrd.bin", "northgrd.dxb"}, with_file,
                                              complaint);
        EXPECT_THAT(read("err.log"), HasSubstr(complaint + "\\qor\\p\\site\\northgcf.dta"));
    }
}

TEST_F(ravlok, a_surface_without_area_gives_a_grid_without_faces) {
    // Without define() the grid comes from the surface itself. One point, or points along one line
    // of y, leave a single row, and it takes two rows to make a cell.
    for (const site& points : {site{{4, 4, 7}}, site{{1, 5, 7}, {4, 5, 7}, {9, 5, 7}}}) {
        build_surface(points);
        EXPECT_EQ(make_grid().rows(), 1);
        EXPECT_THAT(faces(), ElementsAre());
    }
}

TEST_F(ravlok, a_refused_or_failed_run_leaves_the_earlier_grid) {
    // This has to come first, while there is no surface yet.
    expect_harmless_failure("No dtm files found for project: site, surface: north");
    build_surface(square_grid(5));
    define({0, 0, 40, 40, 0, 1e-11, 1});
    expect_harmless_failure("X or Y grid spacing too small");
    // The small size is along M here: 40 / 0.001 + 1 makes 40001 columns.
    define({0, 0, 40, 40, 0, 1, 0.001});
    expect_harmless_failure("Grid too large: 41 rows by 40001 columns.");

    define({0, 0, 40, 40, 0, 1, 1});
    // The grid file takes 188 + 16 x 1681 = 27084 bytes. It breaks the first limit but fits the
    // second, where the larger drawing is the one to fail.
    expect_harmless_failure("Error writing to binary grid file.", {.largest_file = 20000});
    expect_harmless_failure("Error Writing to binary file.", {.largest_file = 160000});

    // The form appears from here on, and the keys decide how the run ends. After Ctrl-D a grid of
    // 1681 points still asks for consent, and no key is left to answer.
    change_defaults([](project_defaults& d) { d.general.interactive = true; });
    expect_harmless_failure("User abort", {.keys = "\x1b"});
    expect_harmless_failure("No keyboard input.", {.keys = keys::ctrl_d});

    // Removing the defaults also undoes the settings made above, so this step stays at the end.
    std::filesystem::remove(file("site.dft"));
    expect_harmless_failure("Invalid vertical scale factor.  Must be non-zero.");
}

TEST_F(ravlok, a_full_disk_has_the_room_of_the_drafts_back_before_the_status_is_written) {
    build_surface(square_grid(5));
    define({0, 0, 40, 40, 0, 1, 1});
    // Watching begins after the surface and defaults are written, so their changes are not among
    // the recorded ones.
    const folder_changes changes{project_folder()};
    EXPECT_TRUE(
        failed_with(run_ravlok({.largest_file = 20000}), "Error writing to binary grid file."));

    const std::vector<folder_changes::change> order = changes.so_far();
    // A removal of an old err.log is passed over: what counts is the first event that makes or
    // writes it.
    const auto status = std::ranges::find_if(order, [](const folder_changes::change& change) {
        return change.name == "err.log" && !(change.what & IN_DELETE);
    });
    ASSERT_NE(status, order.end());
    // The grid and its drawing, both still open when the grid's write failed.
    std::set<std::string> drafts;
    // A draft is known by its having been created and being gone after the run, so the test needs
    // no file names.
    for (const folder_changes::change& change : order)
        if ((change.what & IN_CREATE) && !has(change.name)) drafts.insert(change.name);
    ASSERT_EQ(drafts.size(), 2U);
    // Searching only the events before the status shows that the removal came first, not merely
    // that it happened.
    for (const std::string& draft : drafts)
        EXPECT_TRUE(std::any_of(order.begin(), status,
                                [&](const folder_changes::change& change) {
                                    return change.name == draft && (change.what & IN_DELETE);
                                }))
            << draft << " was still there when err.log was written";
}

TEST_F(ravlok, it_needs_a_surface_and_in_batch_the_project_s_leave) {
    EXPECT_THAT(run_program("ravlok", {"site"}).out,
                HasSubstr("Usage: ravlok <project> <surface>"));

    build_surface(square_grid(3));
    change_defaults([](project_defaults& d) { d.general.batch.grid = false; });
    // The list is taken after the change of defaults, so any difference is the work of the refused
    // run.
    const std::vector<std::string> before = files();
    EXPECT_EQ(run_program("ravlok", {"site", "north", "/B"}).status, "-2");
    EXPECT_EQ(files(), before);
}

TEST_F(ravlok, the_pass_winds_through_the_rows_and_shows_how_far_it_is) {
    build_surface(square_grid(2));
    ASSERT_TRUE(select_surface("north"));
    init_screen();
    // The surface is 10 wide, so the third column, at x 20, lies outside and brings the warning.
    const grid_header header{.cell_size_n = 10, .cell_size_m = 10, .rows = 2, .columns = 3};
    std::vector<std::string> steps;
    const auto note = [&](int row, int column, double) {
        // The progress is read from the screen during the call, so it must already include the
        // node being reported.
        steps.push_back(std::to_string(row) + std::to_string(column) + screen_row(19).substr(54));
    };

    elevate_grid_nodes(header, {}, grid_status_mode::with_warning, note);
    // The second row is taken from right to left, which keeps each step next to the one before.
    // After one node of six the screen shows 17%, after four 67%.
    EXPECT_THAT(steps,
                ElementsAre("00  17%", "01  33%", "02  50%", "12  67%", "11  83%", "10 100%"));
    EXPECT_THAT(screen_row(23), HasSubstr("WARNING: GRID NODES OUTSIDE OF TIN"));
}

TEST_F(ravlok, declining_a_large_grid_brings_the_form_back_as_it_was) {
    build_surface(square_grid(5));
    define({0, 0, 40, 40, 0, 1, 1});
    change_defaults([](project_defaults& d) { d.general.interactive = true; });

    terminal user;
    user.start("ravlok site north");
    ASSERT_TRUE(user.shows("Vertical base:      0.0000"));
    EXPECT_THAT(user.rows()[0], HasSubstr("3D Grid Generator"));
    EXPECT_THAT(user.rows()[13], HasSubstr("3D GRID STATUS"));
    user.press({"C-d"});
    ASSERT_TRUE(user.shows("Number of Grid Pts. = 1681"));
    // Enter without a y declines.
    user.press({"Enter"});
    // The lowest elevation of this surface is the run's, not the project's.
    ASSERT_TRUE(user.no_longer_shows("Number of Grid Pts."));
    ASSERT_TRUE(user.shows("Vertical base:      0.0000"));
    // The form returns at its first field, so 10 becomes the starting X. That leaves 31 columns by
    // 41 rows, or 1271 points.
    user.type("10");
    user.press({"C-d"});
    ASSERT_TRUE(user.shows("Number of Grid Pts. = 1271"));
    user.type("y");
    user.press({"Enter"});
    ASSERT_EQ(user.wait_for_exit(), 0);

    EXPECT_EQ(grid_on_disk{read("northgrd.bin")}.columns(), 31);
    // The length of 9 is given because the text has a zero byte inside, where a plain literal
    // would end. The rest is a separate literal, as its 3 and D would be read as part of the \x
    // escape.
    EXPECT_THAT(read("northgrd.dxb"), HasSubstr(std::string{"3D-GRID\0\x81", 9} + "3D-GRID"));
    // The base used in the drawing must not find its way into the project's defaults, though the
    // typed start does.
    EXPECT_EQ(stored_defaults().tin.base_elevation, 0);
    EXPECT_EQ(stored_defaults().thrd.grid.start_x, 10);
    const auto lowest_corner = [&] {
        double lowest = 1e20;
        for (const drawing_item& item : read_drawing(file("northgrd.dxb")))
            for (const point3& corner : item.points)
                lowest = std::min(lowest, corner.z);
        return lowest;
    };
    // The grid now starts at x 10, and 95 is its elevation at 10,40.
    EXPECT_EQ(lowest_corner(), 95) << "the skirts hang down to this surface's lowest elevation";

    // A base that the user types is kept.
    const std::string to_base = "\t\t\t\t\t\t";
    // All keys are typed ahead: Ctrl-D accepts the form, Enter declines the grid, six tabs lead
    // from the first field to the vertical base, and y consents the second time.
    EXPECT_TRUE(succeeded(
        run_ravlok({.keys = keys::ctrl_d + "\r" + to_base + "90" + keys::ctrl_d + "y\r"})));
    EXPECT_EQ(stored_defaults().tin.base_elevation, 90);
    EXPECT_EQ(lowest_corner(), 90);
}

class grids_anywhere : public site_variant_test {};
INSTANTIATE_TEST_SUITE_P(on, grids_anywhere, site_variants(), testing::PrintToStringParamName());

TEST_P(grids_anywhere, agree_with_a_search_of_all_triangles_in_every_quadrant) {
    // One angle lies in each quadrant, and none is near an axis.
    for (const double angle : {0.4, 2.0, 3.7, 5.5}) {
        define_turned_grid(angle);
        ASSERT_TRUE(succeeded(run_program("ravlok", {"site", "north"}, GetParam().machine)));

        const std::vector<point3> nodes = grid_on_disk{read("northgrd.bin")}.nodes();
        ASSERT_EQ(nodes.size(), 18U * 23);
        // Grid and search would also agree if every node were outside, so fewer than 200 of the
        // 414 may be empty.
        EXPECT_LT(std::ranges::count(nodes, 1e20, &point3::z), 200);
        for (const point3& node : nodes)
            ASSERT_NEAR(node.z, brute_force_elevation(tin, node).value_or(1e20), 1e-6);
    }
}

} // namespace
} // namespace qor::test
