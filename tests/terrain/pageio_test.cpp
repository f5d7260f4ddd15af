/*
 * Tests how triangles and points travel between the TIN and point files and memory. Most tests
 * build a surface with triangulate, store it with save, open it again for reading or for update,
 * and compare the bytes of the files at the offsets of tin_layout. The state they share is the
 * global dtm and run. A triangle read for update leaves its slot in the file, so the file can be
 * compared with its saved form only after another save. Calls that end the program run under
 * EXPECT_EXIT in a child process, whose changes to files remain while its changes to memory are
 * lost.
 */
#include "terrain/pageio.h"

#include "tests/terrain/tin_fixture.h"

#include <cmath>

namespace qor::test {
namespace {

using namespace tin_layout;
using testing::ExitedWithCode;

class pageio : public tin_test {
public:
    // Flushes first, since read opens the file by name and would miss what dtm.tin_file still
    // buffers. An ASSERT could not be used here, because it returns without a value.
    std::string tin_bytes() const {
        EXPECT_TRUE(dtm.tin_file.flush());
        return read("north.tin");
    }
};

/// Crosses every edge of every record, so that all of a surface is loaded and checked.
void load_everything() {
    // In use for update, a triangle may already have been taken from its slot as a neighbour of an
    // earlier one. Its slot is then free and the pin null, which the inner condition skips. The
    // pin holds the triangle while its neighbours are loaded, which may push others out.
    for (file_offset at = head::size; at < dtm.tin_file.size(); at += triangle::size) {
        const triangle_pin triangle{dtm.write_back_switch ? read_tri_page(at) : peek_tri_page(at)};
        for (int edge = 0; triangle && edge < 3; ++edge)
            load_neighbour(*triangle, edge);
    }
}

TEST_F(pageio, an_empty_head_has_its_fields_where_other_programs_look) {
    init_dtm();
    ASSERT_TRUE(open_tin_files(file_mode::create));
    write_dtm_header(dtm.tin_file);
    const std::string head = tin_bytes();
    ASSERT_EQ(head.size(), std::size_t{head::size});
    // The extents start with their minimum at 1e100 and their maximum at -1e100, so that the first
    // point replaces both.
    EXPECT_EQ(head.substr(0, head::surface),
              bytes_of(11.1, 0, 1e100, 1e100, -1e100, -1e100, 1e100, -1e100, '\0', short{0},
                       short{1}, short{0}, short{0}));
    // The time comes from the clock, so it gets a lower bound here and is left out of the byte
    // comparisons.
    EXPECT_GT(number_at<std::int32_t>(head, head::create_time), 1700000000);
    EXPECT_EQ(head.substr(head::edit_window, head::point_slots - head::edit_window),
              bytes_of(1e20, 1e20, -1e20, -1e20));
    EXPECT_EQ(number_at<std::int32_t>(head, head::point_slots), 0);
}

TEST_F(pageio, the_extents_are_open_and_their_neighbourhood_closed) {
    dtm.header.extents = {0, 0, 10, 10};
    // A point on the border x = 0 is outside. The neighbourhood of this box includes its own
    // border, so y = 10.03 still belongs to it and 10.031 does not.
    EXPECT_FALSE(inside_extents({0, 5}));
    EXPECT_TRUE(inside_extents({0.001, 5}));
    EXPECT_TRUE(near_extents({5, 10.03}));
    EXPECT_FALSE(near_extents({5, 10.031}));
}

TEST_F(pageio, the_link_rule_holds_on_the_way_in_and_out) {
    triangulate(scattered(30));
    const disk_tin tin = save();
    const std::string before = read("north.tin");
    const disk_triangle& stored = *std::ranges::find_if(tin.triangles, &disk_triangle::inside);
    open_for_update();
    page_out_triangles(1, 0);

    // Taking a triangle out for update must change the file in seven places: its own slot becomes
    // free, and each of its three neighbours gets a new link and a cleared flag on the shared
    // edge. The loop below works out these bytes from the saved copy.
    tin_triangle& triangle = *read_tri_page(static_cast<file_offset>(stored.offset));
    std::string expected = before;
    expected = patched(expected, stored.offset + triangle::vertex, bytes_of(free_slot));
    for (int i = 0; i < 3; ++i) {
        // link[i] is the file offset of the neighbour across edge i, and twin[i] is the number of
        // the same edge as the neighbour counts it. With twin 2 the link lies 8 bytes behind the
        // neighbour's first link.
        const std::size_t link =
            stored.link[i] + triangle::link + sizeof(std::int32_t) * stored.twin[i];
        expected = patched(expected, link, bytes_of(handle_of(&triangle)));
        expected[stored.link[i] + triangle::edge_flags + stored.twin[i]] = 0;
    }
    EXPECT_EQ(tin_bytes(), expected);
    EXPECT_EQ(peek_tri_page(triangle.offset), nullptr);

    // Loading the neighbour turns its link back into a pointer, so both ends of the edge now meet
    // in memory.
    const tin_triangle* neighbour = load_neighbour(triangle, 1);
    EXPECT_EQ(neighbour->edge[stored.twin[1]].neighbour, &triangle);
    {
        // The pin makes the neighbour the one that is paged out. The held triangle's edge must
        // then fall back from a pointer to the neighbour's file offset.
        const triangle_pin keep{triangle};
        page_out_triangles(2, 0);
        EXPECT_EQ(dtm.triangle_stack.count, 1);
        EXPECT_EQ(triangle.edge[1].offset, stored.link[1]);
    }
    save();
    EXPECT_EQ(read("north.tin"), before);
}

// Each triangle loaded for update alters the file, so equality after save shows that every such
// change is undone. The weighted sum of triangles and points must stay under the same bound with
// either budget.
TEST_F(pageio, loading_everything_for_update_changes_no_byte_and_keeps_the_budget) {
    triangulate(scattered(2000));
    save();
    const std::string tin = read("north.tin");
    const std::string pnt = read("north.pnt");
    for (const std::int32_t budget : {-1, 40000}) {
        run.memory_budget = budget;
        open_for_update();
        load_everything();
        EXPECT_LT(51 * dtm.triangle_stack.count + 45 * dtm.points_in_memory, 45000);
        save();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole files.
        EXPECT_TRUE(read("north.tin") == tin && read("north.pnt") == pnt);
    }
}

TEST_F(pageio, a_flush_spares_what_is_held_and_leaves_no_link_to_the_rest) {
    const disk_tin tin = open_for_reading(scattered(50));
    const triangle_pin pinned{locate_triangle(dtm.triangle_stack, {50, 50})};
    // A second pin on the same triangle, so that holding it twice is covered as well.
    const triangle_pin again = pinned;
    // Edge 1 of the neighbour may lead straight back to the pinned triangle. The count expected
    // after the flush is therefore 1 or 2.
    tin_triangle& kept = *load_neighbour(*load_neighbour(*pinned, 0), 1);
    const point_pin point{get_point(0)};
    flush_triangles(&kept);

    EXPECT_EQ(dtm.triangle_stack.count, &kept == pinned.get() ? 1 : 2);
    EXPECT_EQ(&get_point(0), point.get());
    // With the rest gone, a pointer left in an edge would dangle. Each edge must hold the offset
    // stored on disk, and the slot's index in tin.triangles is its distance from the head divided
    // by the record size.
    for (const tin_triangle& triangle : dtm.triangle_stack)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(triangle.edge[i].offset,
                      tin.triangles[(triangle.offset - head::size) / triangle::size].link[i]);

    // Peeking at a triangle that is already in memory brings in a second copy, which the removal
    // must find.
    peek_tri_page(kept.offset);
    const int with_copy = dtm.triangle_stack.count;
    remove_duplicate_triangles();
    EXPECT_EQ(dtm.triangle_stack.count, with_copy - 1);
}

TEST_F(pageio, the_cache_holds_each_point_once_and_in_order) {
    open_for_reading(scattered(120));
    reread_dtm_header();
    // The numbers arrive unsorted and 55 comes twice. 50 and 99 are the first and last numbers
    // that belong to list 1 of the cache.
    for (const int number : {70, 55, 99, 60, 55, 50})
        EXPECT_EQ(&get_point(number), &get_point(number));
    std::vector<int> numbers;
    for (const tin_point& point : dtm.point_cache[1])
        numbers.push_back(point.number);
    EXPECT_THAT(numbers, testing::ElementsAre(50, 55, 60, 70, 99));

    // A point with a count or a flag can outlast a pass of release_points: 2 points remain after
    // the first pass and 1 after the second.
    get_point(55).count = 2;
    get_point(60).count = 1;
    get_point(60).flags = PT_COINCIDENT;
    release_points();
    EXPECT_EQ(dtm.points_in_memory, 2);
    release_points();
    EXPECT_EQ(dtm.points_in_memory, 1);
}

// The lone triangle has no neighbours, so all its edges are hull edges between data points. An
// ordinary page-out must stop with exit code 3. That happens in the child, so the triangle is
// still in memory for write_back_all, which stores it with zeros behind its vertices.
TEST_F(pageio, only_the_last_write_back_takes_a_hull_edge_between_data_points) {
    lay_triangles({{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2}});
    EXPECT_EXIT(page_out_triangles(1, 1), ExitedWithCode(3), "DTM Internal Database Error");
    write_back_all();
    EXPECT_EQ(tin_bytes().substr(head::size),
              bytes_of(frame_points, frame_points + 1, frame_points + 2) +
                  std::string(triangle::size - triangle::link, '\0'));
}

TEST_F(pageio, surfaces_are_selected_by_name) {
    open_for_reading(scattered(20));
    const std::string tin = read("north.tin");
    write("lone.tin", tin);
    // Frees the first slot of the copy, so that selecting this surface has to start from the
    // second one.
    write("gaps.tin", patched(tin, head::size + triangle::vertex, bytes_of(free_slot)));
    write("gaps.pnt", read("north.pnt"));

    EXPECT_TRUE(surface_exists("gaps"));
    EXPECT_FALSE(surface_exists("lone"));
    // Asking whether a surface exists must not select it, while the failed selection below leaves
    // no TIN file open.
    EXPECT_EQ(run.current_surface, "north");
    EXPECT_FALSE(select_surface("lone"));
    EXPECT_FALSE(dtm.tin_file.is_open());
    write("lone.pnt", read("north.pnt"));
    EXPECT_FALSE(select_surface("lone", false));
    EXPECT_TRUE(select_surface("lone"));

    ASSERT_TRUE(select_surface("gaps"));
    EXPECT_EQ(dtm.triangle_stack.tail->data->offset, head::size + triangle::size);
    delete_surface_files();
    EXPECT_FALSE(has("gaps.tin") || has("gaps.pnt"));
}

TEST_F(pageio, damage_ends_the_run_in_both_kinds_of_use) {
    triangulate(scattered(30));
    const disk_tin tin = save();
    const disk_triangle& t = *std::ranges::find_if(tin.triangles, &disk_triangle::inside);
    const char* internal = "DTM Internal Database Error. File .*, Line [0-9]+";
    // Each case damages one file, either by overwriting bytes at the offset or, when bytes is
    // empty, by cutting the file there. Damage to the head ends the run with code 1 as soon as the
    // surface is opened or loaded, and damage to triangles ends it with code 3.
    const struct {
        const char* file;
        long offset;
        std::string bytes; ///< none: the file ends here
        int exit_code;
        const char* message;
    } cases[] = {
        {"north.tin", 100, "", 1, "Reading dtm file"},
        {"north.tin", 0, bytes_of(11.0), 1, "Incompatible TIN file. Please convert."},
        {"north.tin", head::point_count, bytes_of(2147483647), 1, "Reading dtm file"},
        {"north.tin", head::extents, bytes_of(std::nan("")), 1, "Reading dtm file"},
        {"north.tin", head::point_pages, bytes_of(short{-1}), 1, "Reading dtm file"},
        {"north.tin", head::size, "", 3, internal},
        {"north.tin", 1000, "", 3, internal},
        {"north.tin", t.offset, bytes_of(50), 3, internal},
        {"north.tin", t.offset, bytes_of(0), 3, internal},
        {"north.tin", t.offset, bytes_of(free_slot), 3, internal},
        {"north.tin", t.offset + triangle::link, bytes_of(t.link[0] + 1), 3, internal},
        {"north.tin", t.offset + triangle::link, bytes_of(static_cast<int>(t.offset)), 3, internal},
        {"north.tin", t.offset + triangle::link, bytes_of(t.link[1]), 3, internal},
        {"north.tin", t.offset + triangle::twin, "\3", 3, internal},
        {"north.tin", t.offset + triangle::link, bytes_of(1, 2, 3, '\0', '\0', '\0', '\0'), 3,
         internal},
        {"north.pnt", 20 * point::size + 5, "", 3, internal},
        {"north.pnt", 20 * point::size + point::position, bytes_of(tin.extents.max_x + 0.05), 1,
         "Invalid point: 20"},
        {"north.pnt", 20 * point::size + point::position + 2 * sizeof(double),
         bytes_of(std::nan("")), 1, "Invalid point: 20"},
    };
    for (const auto& [name, offset, bytes, exit_code, text] : cases) {
        SCOPED_TRACE(std::string{name} + " at " + std::to_string(offset));
        const std::string sound = read(name);
        const std::string damaged = bytes.empty()
                                        ? sound.substr(0, offset)
                                        : std::string{sound}.replace(offset, bytes.size(), bytes);
        // The child that opens for update writes to the TIN even if the point file is the damaged
        // one, so both files are put back after each case.
        const std::string sound_tin = read("north.tin");
        write(name, damaged);
        EXPECT_EXIT((void(select_surface("north")), load_everything()), ExitedWithCode(exit_code),
                    text);
        EXPECT_EXIT((open_for_update(), load_everything()), ExitedWithCode(exit_code), text);
        write("north.tin", sound_tin);
        write(name, sound);
    }
}

} // namespace
} // namespace qor::test
