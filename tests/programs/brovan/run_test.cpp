/*
 * Runs the viewer as a whole and checks its exit code, messages, result and drawing, then calls
 * some of the terrain routines inside the test process. The whole_run tests change the project's
 * files or defaults, run brovan and look at what it left behind; a failed run has to name its
 * cause and keep an earlier backup and drawing. Tests that patch north.tin hold a sound copy and
 * write it back between cases, so that changes do not add up. The lent_routines tests work on
 * shared state such as dtm, so select_surface has to succeed before the surface is used.
 */
#include "programs/brovan/tin_backup.h"
#include "terrain/dtm.h"
#include "terrain/plot.h"
#include "terrain/point_cache.h"
#include "terrain/surface.h"
#include "terrain/view_window.h"
#include "tests/harness/child_process.h"
#include "tests/programs/brovan/brovan_test.h"

#include <limits>

namespace qor::test {
namespace {

using namespace tin_layout;

using whole_run = brovan_test;

/// Whether the TIN view and the border view are drawn: either alone, and both.
constexpr std::pair<bool, bool> drawn_views[] = {{true, false}, {false, true}, {true, true}};

TEST_F(whole_run, it_says_why_it_does_not_draw) {
    EXPECT_EQ(run_program("brovan", {"site"}).exit_code, 1);
    EXPECT_THAT(read_file("err.log"),
                testing::HasSubstr("Usage: brovan <project name> <surface name>"));
    EXPECT_TRUE(failed_with(brovan(), "Unable to find DTM files for project site, surface north"));

    build_surface(square_grid(9));
    change_defaults([](project_defaults& d) { d.general.batch.viewer = false; });
    // A batch run with the viewer switched off in the defaults ends with status -2 and makes no
    // drawing.
    EXPECT_EQ(brovan({"/B"}).status, "-2");
    EXPECT_FALSE(has("northmsh.dxb"));

    // The same limit of 1000 bytes stops the backup here, and the drawing once the TIN view is the
    // only one chosen.
    EXPECT_TRUE(failed_with(brovan({}, {.largest_file = 1000}), "Unable to create backup file"));
    choose(view_entity::lines_2d, true, false);
    EXPECT_TRUE(failed_with(brovan({}, {.largest_file = 1000}), "Disk may be full."));
}

TEST_F(whole_run, the_path_it_was_started_by_is_no_switch) {
    build_surface(square_grid(3));
    choose(view_entity::lines_2d, true, false);
    // Both paths begin like the switch /E in one case or the other. If the program's own name were
    // read as a switch, the run would ask for an edit window instead of drawing the whole surface.
    for (const char* path : {"/export/bin/brovan", "/Edit/brovan"}) {
        // Bash takes the argument after the script as $0, here the real program, and the next as
        // $1. With exec -a the program then sees $1 as its own name.
        const run_result result = run_child({"bash", "-c", "exec -a \"$1\" \"$0\" site north",
                                             program_path("brovan").string(), path});
        EXPECT_EQ(result.exit_code, 0) << path;
        EXPECT_EQ(lines_of(read("err.log")), (std::vector<std::string>{"1", "TIN-VIEW"})) << path;
    }
}

TEST_F(whole_run, the_result_lists_the_layers_whatever_the_defaults_hold) {
    build_surface(square_grid(3));
    change_defaults([](project_defaults& d) {
        d.general.range_view = true;
        // The blank layers check that unnamed ranges are left out of the result: of the first four
        // ranges only R1 and R3 are listed.
        for (view_range& range : d.tin.ranges)
            range.layer = "";
        for (const int number : {1, 3, 5, 16})
            d.tin.ranges[number - 1].layer = "R" + std::to_string(number);
    });
    // The grid has 4 cells, so 8 triangles, 16 edges and 8 border edges. Entities 2 and 3 give one
    // item for each triangle and 1 gives one for each edge; the unknown 77 is drawn as lines too,
    // 16 + 8 = 24. Range counts are brought into 1 to 16, so -7 lists R1 and 999 reaches R16.
    // Lines get no range layers, and neither does the border view alone.
    const std::tuple<int, std::int16_t, bool, bool, const char*, std::size_t> cases[] = {
        {2, 4, true, true, "TIN-VIEW\nR1\nR3\nTIN-BDR", 16},
        {3, -7, true, false, "TIN-VIEW\nR1", 8},
        {2, 999, true, false, "TIN-VIEW\nR1\nR3\nR5\nR16", 8},
        {1, 4, true, false, "TIN-VIEW", 16},
        {77, 4, true, true, "TIN-VIEW\nTIN-BDR", 24},
        {2, 4, false, true, "TIN-BDR", 8},
        {2, 4, false, false, "", 0}};
    for (const auto& [entity, ranges, tin_view, border_view, layers, items] : cases) {
        choose(static_cast<view_entity>(entity), tin_view, border_view);
        change_defaults([count = ranges](project_defaults& d) { d.tin.range_count = count; });
        const run_result result = brovan();
        EXPECT_TRUE(succeeded(result));
        EXPECT_EQ(result.message, layers);
        EXPECT_EQ(read_drawing(file("northmsh.dxb")).size(), items) << layers;
    }
}

TEST_F(whole_run, it_only_reads_the_surface_and_leaves_a_backup) {
    build_surface(scattered(200));
    const std::string before = read("north.tin") + read("north.pnt");
    // With write permission gone from the surface and the defaults, a run that opens any of them
    // for writing only would fail. The old backup must still be replaced by a copy of the TIN.
    for (const char* name : {"north.tin", "north.pnt", "site.dft"})
        std::filesystem::permissions(file(name), std::filesystem::perms::owner_read);
    write("north.bak", "earlier");

    EXPECT_TRUE(succeeded(brovan({}, little_memory)));
    EXPECT_TRUE(read("north.tin") + read("north.pnt") == before);
    EXPECT_TRUE(read("north.bak") == read("north.tin"));
}

TEST_F(whole_run, a_damaged_tin_or_a_full_disk_leaves_the_earlier_backup) {
    const disk_tin tin = build_surface(scattered(50));
    const std::string sound = read("north.tin");
    // An inside triangle is needed here, because the view has to use the fields that are about to
    // be spoilt.
    const disk_triangle& t = *std::ranges::find_if(tin.triangles, &disk_triangle::inside);
    // Each entry spoils one field of that triangle, or the page count in the head. The first
    // vertex becomes a free slot, a number far beyond the 50 points, or the same as the second.
    // The link becomes 0, which stands for no neighbour, then the triangle itself, then an offset
    // far past the end.
    const std::pair<long, std::string> damages[] = {
        {t.offset + triangle::vertex, bytes_of(free_slot)},
        {t.offset + triangle::vertex, bytes_of(40000)},
        {t.offset + triangle::vertex, bytes_of(t.vertex[1])},
        {t.offset + triangle::link, bytes_of(0)},
        {t.offset + triangle::link, bytes_of(static_cast<int>(t.offset))},
        {t.offset + triangle::link, bytes_of(1 << 30)},
        {t.offset + triangle::twin, "\x07"},
        {t.offset + triangle::edge_flags, std::string(1, '\0')},
        {head::point_pages, bytes_of(std::int16_t{1})}};
    write("north.bak", "earlier");
    write("northmsh.dxb", "earlier");
    // The damage has to be found whichever view is drawn, since either may be the only one to read
    // the triangles.
    for (const auto& [tin_view, border_view] : drawn_views) {
        choose(view_entity::lines_2d, tin_view, border_view);
        for (const auto& [offset, bytes] : damages) {
            patch_tin(offset, bytes);
            EXPECT_TRUE(failed_with(brovan(), "Surface north is damaged: ")) << offset;
            write("north.tin", sound);
        }
        // A TIN that lacks its last record counts as damaged, while a bare head that still
        // promises points fails on reading.
        write("north.tin", sound.substr(0, sound.size() - triangle::size));
        EXPECT_TRUE(failed_with(brovan(), "Surface north is damaged: ")) << "cut short";
        write("north.tin", sound.substr(0, head::size));
        EXPECT_TRUE(failed_with(brovan(), "Reading tin file")) << "no triangle";
        write("north.tin", sound);
    }
    EXPECT_EQ(read("north.bak"), "earlier");
    EXPECT_EQ(read("northmsh.dxb"), "earlier");

    // The border view alone stops at the backup, the TIN view alone at the drawing. In both cases
    // the earlier file stays and no partial one with the ending $new is left.
    choose(view_entity::lines_2d, false, true);
    EXPECT_TRUE(failed_with(brovan({}, {.largest_file = 2000}), "Unable to create backup file"));
    EXPECT_EQ(read("north.bak"), "earlier");
    EXPECT_FALSE(has("north.bak$new"));

    choose(view_entity::faces_3d, true, false);
    EXPECT_TRUE(failed_with(brovan({}, {.largest_file = 1000}), "Disk may be full."));
    EXPECT_EQ(read("northmsh.dxb"), "earlier");
    EXPECT_FALSE(has("northmsh.dxb$new"));
}

TEST_F(whole_run, a_point_file_cut_short_is_told_before_either_view) {
    for (const auto& [origin, options] :
         {std::pair{point3{}, run_options{}}, std::pair{map_origin, little_memory}}) {
        const disk_tin tin = build_surface(moved(scattered(200), origin));
        const std::string points = read("north.pnt");
        // The least vertex whose record is not whole: every vertex below it can be read.
        const auto first_lost = [&](std::size_t length) {
            // The division drops a partial record: 201 * size - 1 bytes hold 200 whole points, so
            // vertices 0 to 199 can be read and 200 is the first that may be lost. The loop takes
            // outside triangles too, so points of the frame count as well.
            const int whole = static_cast<int>(length / point::size);
            int lost = std::numeric_limits<int>::max();
            for (const disk_triangle& t : tin.triangles)
                for (const int number : t.vertex)
                    if (number >= whole) lost = std::min(lost, number);
            return lost;
        };
        const std::size_t lengths[] = {0,
                                       point::size - 1,
                                       8 * point::size + 7,
                                       200 * point::size,
                                       201 * point::size - 1,
                                       points.size() - 1};

        for (const auto& [tin_view, border_view] : drawn_views) {
            choose(view_entity::faces_3d, tin_view, border_view);
            for (const std::size_t length : lengths) {
                SCOPED_TRACE(testing::Message()
                             << origin.x << ' ' << tin_view << border_view << ' ' << length);
                write("north.pnt", points.substr(0, length));
                const std::string expected =
                    "Surface north is damaged: its .pnt ends before point " +
                    std::to_string(first_lost(length));
                // The message is compared in full here, because a point number that merely begins
                // with the expected digits would pass a search for part of the text.
                const auto run = [&] {
                    const run_result result = brovan({}, options);
                    EXPECT_EQ(result.message, expected);
                    return result;
                };
                expect_harmless_failure({"northmsh.dxb", "north.bak"}, run, expected);
            }
            // With the points whole again the same options have to succeed, which shows that the
            // cut alone caused the failures.
            write("north.pnt", points);
            EXPECT_TRUE(succeeded(brovan({}, options)));
            EXPECT_THAT(read_drawing(file("northmsh.dxb")), testing::Not(testing::IsEmpty()));
        }
    }
}

TEST_F(whole_run, what_the_view_does_not_use_may_be_as_another_builder_left_it) {
    const disk_tin tin = build_surface(scattered(50));
    const std::string sound = read("north.tin");
    ASSERT_TRUE(succeeded(brovan()));
    const std::string expected = read("northmsh.dxb");

    // A link of 0 means that there is no neighbour across that edge, so the twin stored beside it
    // has no meaning and may hold any value.
    const disk_triangle& at_hull =
        *std::ranges::find_if(tin.triangles, [](const disk_triangle& t) { return t.link[0] == 0; });
    // The last entry appends a whole record marked as a free slot, filled with x, and 13 stray
    // bytes that are too few for another record. Neither may change the drawing by a byte.
    const std::pair<long, std::string> liberties[] = {
        {head::point_slots, bytes_of(0)},
        {head::point_slots, bytes_of(32767)},
        {at_hull.offset + triangle::twin, "\xFF"},
        {at_hull.offset + triangle::edge_flags, std::string(1, fixed_bit | on_disk_bit)},
        {std::ssize(sound),
         bytes_of(free_slot) + std::string(triangle::size - sizeof free_slot + 13, 'x')}};
    for (const auto& [offset, bytes] : liberties) {
        write("north.tin", sound);
        patch_tin(offset, bytes);
        EXPECT_TRUE(succeeded(brovan())) << offset;
        EXPECT_TRUE(read("northmsh.dxb") == expected) << offset;
    }

    // A bare head is accepted once its point count is 0; with points promised, the same length is
    // an error.
    write("north.tin", sound.substr(0, head::size).replace(head::point_count, 4, bytes_of(0)));
    choose(view_entity::lines_2d, true, false);
    EXPECT_THAT(view(), testing::IsEmpty()) << "a TIN without points";
}

TEST_F(whole_run, without_its_defaults_it_says_so_and_has_no_view_to_draw) {
    build_surface(square_grid(3));
    std::filesystem::remove(file("site.dft"));
    const run_result result = brovan();
    // The missing defaults are reported on the error output only. The run itself succeeds with an
    // empty drawing, because no view is switched on.
    EXPECT_THAT(result.err, testing::HasSubstr("site.dft>, for read/write in get_defaults."));
    EXPECT_TRUE(succeeded(result));
    EXPECT_EQ(result.message, "");
    EXPECT_THAT(read_drawing(file("northmsh.dxb")), testing::IsEmpty());
}

using lent_routines = brovan_test;

TEST_F(lent_routines, a_backup_is_made_restored_and_removed) {
    build_surface(square_grid(4));
    const std::string sound = read("north.tin");
    ASSERT_TRUE(select_surface("north"));
    // Making the backup must put the file position back, as callers may be in the middle of
    // reading the TIN.
    ASSERT_TRUE(dtm.tin_file.seek(500));
    backup_tin_file();
    EXPECT_EQ(dtm.tin_file.tell(), 500);

    remove_tin_backup();
    // Without a backup, restoring returns false and leaves the TIN as it is.
    EXPECT_FALSE(restore_tin_backup());
    EXPECT_EQ(read("north.tin"), sound);

    backup_tin_file();
    // The TIN is closed before it is overwritten, so the open handle plays no part in the restore.
    // A restore that succeeds also uses up the backup.
    close_tin_files();
    write("north.tin", "torn");
    EXPECT_TRUE(restore_tin_backup());
    EXPECT_EQ(read("north.tin"), sound);
    EXPECT_FALSE(has("north.bak"));
}

TEST_F(lent_routines, the_face_on_a_side_of_the_frame_has_a_data_point) {
    build_surface(scattered(30));
    ASSERT_TRUE(select_surface("north"));
    // The result is the triangle that has both points as vertices. Its third vertex has to be a
    // data point, numbered from 8 upwards; other pairs give null, so callers have to check.
    const tin_triangle* face = find_face_at_point(read_pt_page(4), read_pt_page(7));
    ASSERT_NE(face, nullptr);
    EXPECT_THAT(
        (std::array{face->vertex[0]->number, face->vertex[1]->number, face->vertex[2]->number}),
        testing::UnorderedElementsAre(4, 7, testing::Ge(8)));
    EXPECT_EQ(find_face_at_point(read_pt_page(4), read_pt_page(5)), nullptr);
    EXPECT_EQ(find_face_at_point(read_pt_page(0), read_pt_page(1)), nullptr);

    center_view_window(10, 20, 6);
    // The size is the full width, so half of 6 goes to either side: 10 - 3 = 7 and 10 + 3 = 13.
    EXPECT_EQ(encode(plot.view_window), encode(rectangle{7, 17, 13, 23}));
}

} // namespace
} // namespace qor::test
