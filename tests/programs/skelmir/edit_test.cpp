/*
 * Runs the surface editor on small surfaces and checks the files it leaves behind. A typical test
 * builds a surface, passes command text such as AP, AL and DL to `edit`, reads the result back as
 * a `disk_tin`, and compares its triangles, marks or warnings with what is expected. Many tests
 * repeat the same work at the origin and at map coordinates, with ample and with little memory,
 * and collect the outcomes in a set that must end up with one element. An edit changes the stored
 * surface, so each such repetition has to build it afresh first. The last test calls
 * `order_segment_ends` directly, without files.
 */
#include "programs/skelmir/edit_operations.h"
#include "tests/harness/drawing.h"
#include "tests/harness/faults.h"
#include "tests/programs/skelmir/skelmir_test.h"

#include <algorithm>
#include <random>
#include <span>

namespace qor::test {
namespace {

using namespace tin_layout;

using editing = skelmir_test;

/// Points to add, short segments to force in and segments to delete, by turns.
std::string mixed_commands(int count, unsigned seed, const point3& origin) {
    std::string commands;
    // Counts the points so that the kinds take turns: with 6 points, 0 and 3 are added, 1 and 4
    // give an AL, and 2 and 5 give a DL.
    int turn = 0;
    for (const point3& p : moved(scattered(count, 94, seed), origin)) {
        if (turn % 3 == 0) commands += add_points({p});
        if (turn % 3 == 1) commands += segment_command("AL", p, {p.x + 6, p.y + 5});
        // The increment sits in the last condition, which is evaluated for every point whether or
        // not it holds. It has to stay last, or the earlier tests would see the next turn.
        if (turn++ % 3 == 2) commands += segment_command("DL", p, {p.x + 1, p.y + 2});
    }
    return commands;
}

TEST_F(editing, added_points_give_the_triangles_of_a_build_with_them) {
    const site first = moved({{0, 50, 1}, {50, 0, 2}, {100, 50, 3}, {50, 100, 4}}, map_origin);
    const site added = moved(scattered(600), map_origin);
    site all = first;
    all.insert(all.end(), added.begin(), added.end());
    // The reference is one build of all the points. It has to be taken before the loop, because
    // every build there replaces the stored surface.
    const auto expected = inside_shapes(build_surface(all));

    for (const run_options& memory : {run_options{}, little_memory}) {
        // Starts again from the four points; otherwise the second pass would edit a surface that
        // already holds the added ones.
        build_surface(first);
        const disk_tin tin = surface_after(edit(add_points(added), memory));
        EXPECT_TRUE(is_delaunay(tin));
        EXPECT_TRUE(inside_shapes(tin) == expected);
    }
}

TEST_F(editing, a_mix_of_commands_gives_one_sound_result_with_any_memory_and_anywhere) {
    for (const site& points : {with_corners(scattered(900)), square_grid(26, 4)}) {
        // Declared per surface, so only the four runs on the same points are compared. Shapes are
        // taken relative to the origin, which lets a run at map coordinates equal one at zero.
        std::set<std::set<triangle_shape>> results;
        for (const point3& origin : {point3{}, map_origin}) {
            for (const run_options& memory : {run_options{}, little_memory}) {
                build_surface(moved(points, origin));
                const run_result result = edit(mixed_commands(450, 7, origin), memory);
                results.insert(inside_shapes(surface_after(result), origin));
            }
        }
        EXPECT_EQ(results.size(), 1u);
    }
}

// Only x and y are averaged; the elevation is left at its default, so the result serves to look up
// a place and not a height.
point3 middle_of(const disk_tin& tin, const disk_triangle& t) {
    const point3& a = tin.points.at(t.vertex[0]);
    const point3& b = tin.points.at(t.vertex[1]);
    const point3& c = tin.points.at(t.vertex[2]);
    return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
}

/// The middles of the triangles of either TIN for which `unlike(triangle, other TIN, middle)`
/// finds the other TIN unlike it there.
template <class Test>
std::vector<std::string> places_where(const disk_tin& before, const disk_tin& after, Test unlike) {
    std::vector<std::string> differ;
    // Both directions are needed. Asking only about the triangles of `before` could miss a small
    // new triangle of `after` that covers none of their middles. A difference may therefore be
    // listed twice, which does not matter to callers that expect an empty list.
    for (const auto& [one, other] : {std::pair{&before, &after}, std::pair{&after, &before}})
        for (const disk_triangle& t : one->triangles)
            if (const point3 place = middle_of(*one, t); unlike(t, *other, place))
                differ.push_back(formatted("%.4f %.4f", place.x, place.y));
    return differ;
}

/// Where one TIN has an elevation and the other has none.
std::vector<std::string> places_that_differ(const disk_tin& before, const disk_tin& after) {
    return places_where(before, after,
                        [](const disk_triangle& t, const disk_tin& other, const point3& place) {
                            // Unlike means that exactly one of the two holds: the triangle is part
                            // of the surface, or the other TIN gives an elevation at its middle.
                            return t.inside() != brute_force_elevation(other, place).has_value();
                        });
}

/// The average of some vertices, from `origin`, in whole millionths: the same place at every
/// origin.
point3 average(const disk_tin& tin, std::span<const int> vertices, const point3& origin) {
    // Each coordinate is rounded to a whole number before it is summed, so the rounding noise of
    // large map coordinates is gone before it can add up. For x of 1.000001 and 2.000002 the sum
    // is 3000003, and the integer division by 2 gives 1500001, or 1.500001.
    long long x = 0;
    long long y = 0;
    for (const int vertex : vertices) {
        x += std::llround((tin.points.at(vertex).x - origin.x) * 1e6);
        y += std::llround((tin.points.at(vertex).y - origin.y) * 1e6);
    }
    // The cast keeps the division signed; with the unsigned size, a negative sum would turn into a
    // huge positive one. The span must not be empty, as the count is the divisor.
    const auto count = static_cast<long long>(vertices.size());
    return {double(x / count) / 1e6, double(y / count) / 1e6};
}

bool lies_within(const point3& place, const point3& centre, double radius) {
    return std::hypot(place.x - centre.x, place.y - centre.y) < radius;
}

TEST_F(editing, points_added_leave_what_was_taken_out_of_the_surface_where_it_was) {
    // A dense rim keeps the triangles of the frame away from where the points go.
    site points = scattered(300, 100, 5);
    // In whole two-millionths, so that the middle of every edge lies on it to the last digit.
    for (point3& p : points)
        p = {std::round(p.x * 5e5) / 5e5, std::round(p.y * 5e5) / 5e5, 0};
    // Each side gets 40 points 2.5 apart, and each corner comes up once, at i = 0, so the rim has
    // 160 points and no duplicates.
    for (int i = 0; i < 40; ++i)
        for (const point3& p :
             site{{2.5 * i, 0}, {100, 2.5 * i}, {100 - 2.5 * i, 100}, {0, 100 - 2.5 * i}})
            points.push_back(p);
    // Elevations come last because the rounding above sets them to 0 and the rim points are pushed
    // without any.
    for (point3& p : points)
        p.z = tilted_plane(p);
    const point3 deleted_around{30, 60};
    const point3 trimmed_around{65, 35};

    std::set<std::set<triangle_shape>> results;
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& memory : {run_options{}, little_memory}) {
            const disk_tin built = build_surface(moved(points, origin));
            // A trim that an edit has made final, and some segments deleted.
            std::string tin_bytes = read("north.tin");
            // The trim is made by setting a flag in the file's bytes and the deletions by
            // commands, so both ways of taking triangles out are present in the one edit below.
            std::string deletions;
            for (const disk_triangle& t : built.triangles) {
                if (!t.inside()) continue;
                // The place is relative to the origin, like the two centres, so the same triangles
                // are chosen at both origins.
                const point3 place = average(built, t.vertex, origin);
                if (lies_within(place, trimmed_around, 10))
                    tin_bytes[t.offset + triangle::flags] = char(t.flags | trimmed_bit);
                if (lies_within(place, deleted_around, 8))
                    deletions += segment_command("DL", built.points.at(t.vertex[0]),
                                                 built.points.at(t.vertex[1]));
            }
            // The marked bytes must be on disk before the edit runs, since it is that edit which
            // makes the trim final.
            write("north.tin", tin_bytes);
            const disk_tin cut = surface_after(edit(deletions));
            // Guards the test itself: unless more than 20 triangles are gone, there would be
            // little to find in the wrong place afterwards.
            ASSERT_GT(inside_shapes(built).size(), inside_shapes(cut).size() + 20);

            // Points inside the surface, in what was taken out, and on the edges between.
            site added = moved(scattered(150, 76, 9), {12, 12});
            for (const disk_triangle& t : cut.triangles) {
                const point3 place = average(cut, t.vertex, origin);
                // The radii are 4 larger than those used for the cut, 12 against 8 and 14 against
                // 10, so points also land on the border between what is left and what was taken
                // out.
                if (lies_within(place, deleted_around, 12) ||
                    lies_within(place, trimmed_around, 14)) {
                    // One point goes inside the triangle and one on the middle of its first edge,
                    // which exercises both the splitting of a triangle and the splitting of an
                    // edge.
                    added.push_back(place);
                    added.push_back(average(cut, std::span{t.vertex}.first(2), origin));
                }
            }
            for (point3& p : added)
                p.z = tilted_plane(p) + 3;
            // The points were gathered relative to the origin and are moved only here, on their
            // way into the commands.
            const disk_tin edited = surface_after(edit(add_points(moved(added, origin)), memory));
            // The scattered points number 150, so more than 50 of those placed in and around the
            // cut must have been accepted too.
            EXPECT_GT(edited.point_count, cut.point_count + 200);
            EXPECT_THAT(places_that_differ(cut, edited), testing::IsEmpty());
            results.insert(inside_shapes(edited, origin));
        }
    }
    EXPECT_EQ(results.size(), 1u);
}

/// Where a trim or a delete took out something in one TIN and not in the other, or with other
/// marks; the frame's triangles are asked too.
std::vector<std::string> places_taken_out_differently(const disk_tin& before,
                                                      const disk_tin& after) {
    return places_where(before, after,
                        [](const disk_triangle& t, const disk_tin& other, const point3& place) {
                            // A middle that no triangle of the other TIN holds counts as a
                            // difference as well, and the test for null has to come before the
                            // marks are read.
                            const disk_triangle* there = triangle_holding(other, place);
                            return there == nullptr || there->removal_marks() != t.removal_marks();
                        });
}

/// Inside every triangle that was taken out beside the frame, and on its edges with the frame.
site rim_places(const disk_tin& tin, const point3& origin) {
    // A link is the file offset of the neighbour across an edge, so the neighbour is found by its
    // offset. It belongs to the frame when its lowest vertex number is below `frame_points`. A
    // link that matches no triangle gives false.
    const auto at_frame = [&](int link) {
        const auto found = std::ranges::find(tin.triangles, link, &disk_triangle::offset);
        return found != tin.triangles.end() && std::ranges::min(found->vertex) < frame_points;
    };
    site places;
    for (const disk_triangle& t : tin.triangles) {
        if (t.removal_marks() == 0) continue;
        for (int i = 0; i < 3; ++i) {
            // Edge i runs from vertex i to vertex (i + 1) % 3, and link i leads across it. A
            // triangle with two edges at the frame adds its middle twice, so the list can hold
            // duplicates.
            if (!at_frame(t.link[i])) continue;
            places.push_back(average(tin, t.vertex, origin));
            places.push_back(average(tin, std::array{t.vertex[i], t.vertex[(i + 1) % 3]}, origin));
        }
    }
    for (point3& p : places)
        p.z = tilted_plane(p) - 2;
    return places;
}

TEST_F(editing, points_added_at_the_rim_leave_what_was_taken_out_there_where_it_was) {
    // In whole four-millionths, so that the middle of every edge lies on it to the last digit, and
    // so does that of the halves of such an edge.
    site points = scattered(400, 100, 3);
    // Only 12 points a side, 8 apart, with a last gap of 12 from 88 to the corner at 100.
    for (int i = 0; i < 12; ++i)
        for (const point3& p :
             site{{8.0 * i, 0}, {100, 8.0 * i}, {100 - 8.0 * i, 100}, {0, 100 - 8.0 * i}})
            points.push_back(p);
    // The step is 1 / 2.5e5, or 0.000004. Halving an edge once gives steps of 0.000002 and twice
    // 0.000001, which is the finest that `average` keeps; two rounds of halving follow below.
    for (point3& p : points)
        p = {std::round(p.x * 2.5e5) / 2.5e5, std::round(p.y * 2.5e5) / 2.5e5, 0};
    for (point3& p : points)
        p.z = tilted_plane(p);

    std::set<std::set<triangle_shape>> results;
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& memory : {run_options{}, little_memory}) {
            const disk_tin built = build_surface(moved(points, origin));
            ASSERT_TRUE(succeeded(trim("12", memory)));
            // Along the lower half of the rim, delete the rim's edges with the frame, trimmed or
            // not.
            std::string deletions;
            for (const disk_triangle& t : built.triangles) {
                // Keeps only triangles with a corner on the frame. The next test then picks the
                // edge between two surface points, and whether it lies in the lower half is judged
                // by its starting end alone.
                if (std::ranges::min(t.vertex) >= frame_points) continue;
                for (int i = 0; i < 3; ++i) {
                    const int from = t.vertex[i];
                    const int to = t.vertex[(i + 1) % 3];
                    if (std::min(from, to) < frame_points ||
                        built.points.at(from).y - origin.y > 50)
                        continue;
                    deletions += segment_command("DL", built.points.at(from), built.points.at(to));
                }
            }
            // The surface has just been trimmed, so this edit asks whether to proceed and needs a
            // key. The later edits run with plain `memory`, because the trim is final by then and
            // nothing is asked.
            run_options answer = memory;
            answer.keys = "\r";
            disk_tin now = surface_after(edit(deletions, answer));
            std::set<int> kinds;
            for (const disk_triangle& t : now.triangles)
                kinds.insert(t.removal_marks());
            // All four combinations of the two marks have to occur, or the comparison below would
            // pass without having tried them.
            ASSERT_EQ(kinds, (std::set{0, outside_bit, trimmed_bit, outside_bit | trimmed_bit}));

            // The second round takes its places from the result of the first, so it splits rim
            // edges that are themselves halves.
            for (int edit_run = 0; edit_run < 2; ++edit_run) {
                const site added = rim_places(now, origin);
                ASSERT_GT(added.size(), 40u);
                const disk_tin edited =
                    surface_after(edit(add_points(moved(added, origin)), memory));
                // Only more than half is asked for, since `rim_places` may list the same place
                // twice.
                EXPECT_GT(edited.point_count, now.point_count + std::ssize(added) / 2);
                EXPECT_THAT(places_taken_out_differently(now, edited), testing::IsEmpty())
                    << "run " << edit_run;
                now = edited;
            }
            results.insert(inside_shapes(now, origin));
        }
    }
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(editing, a_redraw_of_the_edit_window_brings_the_drawing_up_to_date) {
    change_defaults([](project_defaults& d) { d.tin.entity_type = view_entity::faces_3d; });
    for (const auto& [origin, memory] :
         {std::pair{point3{}, run_options{}}, std::pair{map_origin, little_memory}}) {
        // `drawn` models what is on the screen: the faces of the first surface, from then on
        // changed only by what each redraw clears and draws.
        auto drawn =
            inside_shapes(build_surface(moved(with_corners(scattered(800)), origin)), origin);
        int changes = 0;
        for (const std::string& command : lines_of(mixed_commands(27, 3, origin))) {
            const auto now = inside_shapes(surface_after(edit(command, memory)), origin);
            // A command that is refused or changes no triangle is passed over without a redraw.
            if (now == drawn) continue;
            ++changes;

            const run_result redraw = run_program("brovan", {"site", "north", "/E"}, memory);
            ASSERT_TRUE(succeeded(redraw));
            rectangle window;
            // The redraw prints the window it clears as four numbers, lowest corner first.
            std::istringstream{redraw.message} >> window.min_x >> window.min_y >> window.max_x >>
                window.max_y;
            // Shape corners are whole ten-thousandths from the origin, so they are scaled back and
            // moved before the test. The window is widened by one such unit so that rounding
            // cannot push a corner on its border outside.
            const auto in_window = [box = widened(window, 1e-4), &origin](const auto& corner) {
                return contains(
                    box, {origin.x + double(corner[0]) / 1e4, origin.y + double(corner[1]) / 1e4});
            };
            // Only a face with all its corners in the window is cleared. One that is out of date
            // but reaches outside stays in `drawn` and makes the comparison fail.
            std::erase_if(drawn, [&](const auto& t) { return std::ranges::all_of(t, in_window); });
            // The first three points of each drawn face are wrapped as a TIN of one triangle, so
            // that they are rounded just like the surface's own. Merging sets ignores a face that
            // is already there.
            for (const drawing_item& face : read_drawing(file("northmsh.dxb")))
                drawn.merge(
                    inside_shapes({.points = face.points, .triangles = {{0, {0, 1, 2}}}}, origin));
            ASSERT_TRUE(drawn == now) << command;
        }
        // Of the 27 commands at least 12 must have changed the surface, so that the loop has
        // really compared redraws.
        EXPECT_GE(changes, 12);
    }
}

TEST_F(editing, a_segment_is_forced_in_deleted_and_brought_back) {
    const std::size_t whole = inside_shapes(build_surface(square_grid(6))).size();
    // The ends go to the nearest points: (1, 9) to (0, 10) and (49, 21) to (50, 20). Lower case is
    // accepted.
    const disk_tin forced = surface_after(edit("al 1 9 49 21\n"));
    EXPECT_TRUE(has_fixed_edge(forced, {0, 10}, {50, 20}));

    disk_tin tin = surface_after(edit("DL 49 20 0.5 10\nDL 1 0 10 0\n"));
    // The segment inside the grid takes out the triangle on each side of it, and the edge from (0,
    // 0) to (10, 0) on the hull takes out one, which makes 3.
    EXPECT_EQ(inside_shapes(tin).size(), whole - 3);
    // The ends as typed, and the corners of what was taken out, which a redraw has to clear.
    rectangle window = box_around({0.5, 10}, {49, 20});
    widen(window, {1, 0});
    widen(window, {10, 0});
    for (const triangle_shape& shape : inside_shapes(forced))
        if (!inside_shapes(tin).contains(shape))
            for (const auto& [x, y] : shape)
                widen(window, {double(x) / 1e4, double(y) / 1e4});
    // The window is stored as four doubles, hence 32 bytes.
    EXPECT_EQ(tin.head.substr(head::edit_window, 32),
              bytes_of(window.min_x, window.min_y, window.max_x, window.max_y))
        << "the edit window";
    // The point (25, 15) is the middle of the deleted segment, so both triangles beside it must be
    // gone.
    EXPECT_FALSE(brute_force_elevation(tin, {25, 15}));

    // Ends may be given in either order: these two commands name the deleted edges from the
    // opposite ends.
    tin = surface_after(edit("AL 0 10 50 20\nAL 10 0 0 0\n"));
    EXPECT_EQ(inside_shapes(tin).size(), whole);
}

TEST_F(editing, a_segment_on_the_hull_of_a_tin_without_a_frame_takes_one_triangle) {
    const disk_tin framed = build_surface(square_grid(3));
    std::string bytes = read("north.tin");
    for (const disk_triangle& t : framed.triangles) {
        if (t.inside()) continue;
        // Takes the frame out of the file by hand: each of its triangles becomes a free slot, and
        // the loop clears the link and edge flags on the neighbour's side, where `twin` gives the
        // number of the shared edge.
        bytes.replace(t.offset + triangle::vertex, 4, bytes_of(free_slot));
        for (int i = 0; i < 3; ++i) {
            if (t.link[i] == 0) continue;
            bytes.replace(t.link[i] + triangle::link + 4 * t.twin[i], 4, bytes_of(0));
            bytes[t.link[i] + triangle::edge_flags + t.twin[i]] = 0;
        }
    }
    for (const char* command : {"DL 0 0 10 0", "DL 10 0 0 0", "DL 10 0 20 0", "DL 20 0 10 0"}) {
        // Written back before each command, so that each starts from the full 8 triangles of the 2
        // by 2 cells and leaves 7.
        write("north.tin", bytes);
        EXPECT_TRUE(succeeded(edit(command)));
        EXPECT_EQ(inside_shapes(stored_surface()).size(), 7u) << command;
    }
}

TEST_F(editing, lines_are_read_leniently) {
    const disk_tin before = build_surface(square_grid(4));
    const run_result result = edit("\n \t\r\nA\nDP 10 10 0\nXX 1 2 3\nap,1 2 300 and more\n"
                                   "AP 3 14\nAP125 7 x 9\nAP 10.00005 10 5\n" +
                                   std::string(254, '#') + "AP 21 22 23");
    // Blank lines get no number, so "A" is command 0. In "AP125 7 x 9" the third character only
    // separates, which gives x 25 and y 7; the x stops the reading and the elevation stays 0.
    const disk_tin tin = surface_after(result);
    // Blank lines are passed over in silence; the line of 254 characters ends with the first.
    EXPECT_THAT(lines_of(result.err),
                testing::ElementsAre("WARNING! Command 0 cannot be carried out - skipped",
                                     "WARNING! Command 1 cannot be carried out - skipped",
                                     "WARNING! Command 2 cannot be carried out - skipped",
                                     "WARNING! Command 7 cannot be carried out - skipped"));
    const site expected{{1, 2, 300}, {3, 14, 0}, {25, 7, 0}, {10.00005, 10, 5}, {21, 22, 23}};
    ASSERT_EQ(tin.point_slots, before.point_slots + 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(encode(tin.points[before.point_slots + i]), encode(expected[i]));
    // Five slots are used but only four points count, because (10.00005, 10) practically coincides
    // with the grid point at (10, 10).
    EXPECT_EQ(tin.point_count, before.point_count + 4);
    // Covers the bytes from the extents through the 8 of the highest elevation. They stay as they
    // were although a point of elevation 300 was added.
    const int extents_and_elevations = head::max_z + 8 - head::extents;
    EXPECT_EQ(tin.head.substr(head::extents, extents_and_elevations),
              before.head.substr(head::extents, extents_and_elevations))
        << "extents and elevations";
}

TEST_F(editing, a_segment_that_cannot_be_used_gets_a_warning_and_changes_nothing) {
    // The fault line has to be there before the build, which turns it into the fixed edge that
    // command 6 later runs into at (15, 15).
    write("northbrk.bin", fault_file_bytes({{0, "S", "", {{10, 10, 1}, {20, 20, 1}}}}));
    const auto before = inside_shapes(build_surface(square_grid(4)));
    // The grid reaches from 0 to 30, so 30.001 and -1 are outside. Command 3 spans two edges and
    // so names none, and both ends of command 4 go to (10, 10).
    const run_result result = edit("AP 10 10 2\nAL 0 10 30.001 10\nDL -1 10 10 10\n"
                                   "DL 0 10 20 10\nAL 9 10 11 10\nAL 0 10 30 10\n"
                                   "AL 20 10 10 20\n");
    const disk_tin tin = surface_after(result);
    EXPECT_EQ(inside_shapes(tin), before);
    EXPECT_TRUE(has_fixed_edge(tin, {10, 10}, {20, 20}));
    EXPECT_THAT(lines_of(result.err),
                testing::ElementsAre("Warning! Segment number 1 outside TIN limits; not added",
                                     "Warning! Segment number 2 outside TIN limits; not deleted",
                                     "Segment number 3 to be deleted not found",
                                     "WARNING! Segment 5 runs through a vertex - skipped",
                                     "WARNING! Segment 6 crosses a fixed edge - skipped"))
        << "a segment of no length is passed over in silence";
}

/// Lines of commands, each with its numbers moved by `origin` and written as given.
std::string commands_at(const point3& origin, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string_view line : lines) {
        // Every line needs at least three characters; "AP " is just long enough and leaves an
        // empty rest.
        std::string_view rest = line.substr(3);
        text += line.substr(0, 3);
        // Even positions are moved by x and odd ones by y, so a third number is moved by x too.
        // The loop stops at the first text that is not a number, which is then copied unchanged,
        // and 17 digits bring back the same double.
        for (int i = 0; std::optional<double> number = scan_real(rest); ++i)
            text += formatted(" %.17g", *number + (i % 2 == 0 ? origin.x : origin.y));
        text += std::string{rest} + "\r\n";
    }
    return text;
}

TEST_F(editing, every_segment_refused_and_every_command_that_cannot_be_read_is_told) {
    // The points lie alternately 1 above and 1 below the x axis, so a segment along it meets no
    // vertex but passes through about a thousand triangles.
    site zigzag{{-1, 0}, {1002, 0}};
    for (int i = 0; i < 1002; ++i)
        zigzag.push_back({i * 1.0, i % 2 == 0 ? 1.0 : -1.0});
    struct refusal {
        site points;
        std::vector<std::string> commands;
        std::vector<std::string> told;
        int points_added = 0;
        bool at_map_coordinates = true;
    };
    // Commands missing from `told` are meant to be silent: "AL 9.99 40 10.01 40" has both ends at
    // one point, "AP 3 14" may leave out its elevation, and the final DL shows that reading goes
    // on after bad lines.
    const refusal cases[] = {
        {square_grid(7),
         {"AL 0 30 60 30", "AL 9.99 40 10.01 40", "al 60 30 0 30"},
         {"WARNING! Segment 0 runs through a vertex - skipped",
          "WARNING! Segment 2 runs through a vertex - skipped"}},
        {zigzag, {"AL -1 0 1002 0"}, {"WARNING! Segment 0 crosses too many triangles - skipped"}},
        // Corners of 50 x 1.5e-12 are flat, but points 1.5e-12 off a line of 100 are not on it.
        // Such coordinates exist near the origin only.
        {{{0, 0}, {100, 0}, {50, 30}, {30, -20}, {70, -20}},
         {"AP 25 1.5e-12 0", "AP 75 1.5e-12 0", "AL 0 0 100 0"},
         {"WARNING! Segment 2 cannot be forced in - skipped"},
         2,
         false},
        {square_grid(4),
         {"AP 20,20,30", "AL 25 25 x 5", "DL 1 2 3", "AP 3 14", "AL 0 10 20", "AP ", "DL 0 0 10 0"},
         {"WARNING! Command 0 cannot be read - skipped",
          "WARNING! Command 1 cannot be read - skipped",
          "WARNING! Command 2 cannot be read - skipped",
          "WARNING! Command 4 cannot be read - skipped",
          "WARNING! Command 5 cannot be read - skipped"},
         1},
    };
    for (const refusal& refused : cases) {
        std::set<std::set<triangle_shape>> results;
        for (const point3& origin : {point3{}, map_origin}) {
            if (origin.x != 0 && !refused.at_map_coordinates) continue;
            for (const run_options& memory : {run_options{}, little_memory}) {
                const disk_tin built = build_surface(moved(refused.points, origin));
                const run_result result = edit(commands_at(origin, refused.commands), memory);
                const disk_tin tin = surface_after(result);
                EXPECT_EQ(lines_of(result.err), refused.told);
                // No refused segment may leave part of itself fixed. Edges that end at the frame
                // are not looked at.
                for (const disk_triangle& t : tin.triangles)
                    for (int i = 0; i < 3; ++i)
                        EXPECT_FALSE(t.fixed(i) &&
                                     std::min(t.vertex[i], t.vertex[(i + 1) % 3]) >= frame_points)
                            << "a fixed edge";
                EXPECT_EQ(tin.point_slots - built.point_slots, refused.points_added);
                results.insert(inside_shapes(tin, origin));
            }
        }
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(editing, so_does_an_end_that_is_nearest_to_the_frame) {
    const disk_tin tin = build_surface(scattered(300));
    const auto at_frame = std::ranges::find_if(tin.triangles, [](const disk_triangle& t) {
        return t.vertex[0] >= frame_points && t.vertex[1] >= frame_points &&
               t.vertex[2] < frame_points;
    });
    ASSERT_NE(at_frame, tin.triangles.end());
    const point3& a = tin.points[at_frame->vertex[0]];
    const point3& b = tin.points[at_frame->vertex[1]];
    const point3& corner = tin.points[at_frame->vertex[2]];
    // The weights 0.1, 0.1 and 0.8 add up to 1, so the end lies inside the triangle and close to
    // its frame corner.
    const point3 end{0.1 * (a.x + b.x) + 0.8 * corner.x, 0.1 * (a.y + b.y) + 0.8 * corner.y};

    const run_result result = edit(segment_command("AL", end, a) + segment_command("AL", a, end) +
                                   segment_command("DL", end, a));
    EXPECT_EQ(inside_shapes(surface_after(result)), inside_shapes(tin));
    EXPECT_THAT(lines_of(result.err),
                testing::ElementsAre("WARNING! Segment 0 endpoint 0 not already in TIN - skipped",
                                     "WARNING! Segment 1 endpoint 1 not already in TIN - skipped",
                                     "Segment number 2 to be deleted not found"));
}

TEST_F(editing, the_last_point_number_is_32766) {
    build_surface(square_grid(3));
    // Only the count in the head is raised, which saves adding thousands of points to get near the
    // limit.
    write("north.tin", read("north.tin").replace(head::point_slots, 4, bytes_of(32766)));
    const file_contents before = surface_files();

    // With 32766 slots the first point gets number 32766 and the second would need 32767. The
    // whole run fails, and not even the first point is kept.
    EXPECT_TRUE(failed_with(edit("AP 1 2 3\nAP 4 2 3\n"), "Insufficient memory to add point."));
    EXPECT_TRUE(surface_files() == before);
    EXPECT_EQ(surface_after(edit("AP 1 2 3\n")).point_slots, 32767);
}

TEST_F(editing, every_line_is_a_fixed_edge_unless_it_is_refused_and_then_it_is_told) {
    std::set<std::set<triangle_shape>> results;
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& memory : {run_options{}, little_memory}) {
            // `points` stays at the origin for working out what should happen, and `placed` holds
            // the same points where the commands need them. Both must grow together, as a `join`
            // refers to either by index.
            site points = with_corners(scattered(150));
            site placed = moved(points, origin);
            // Commands 7, 15, 23, 31 and 39 of each run add a point, so four runs use up exactly
            // these 20. More runs or commands would need more points here.
            const site added = scattered(20, 100, 12);
            auto next_added = added.begin();
            build_surface(placed);
            // Seeded anew for each origin and memory setting, so that all four go through the same
            // commands.
            std::mt19937 random{11};
            const auto any_point = [&] { return static_cast<int>(random() % points.size()); };
            // The lines that should be fixed edges by now. It lasts across the runs, so later runs
            // also check that earlier edges survive being stored and read again.
            std::vector<join> standing;
            for (int edit_run = 0; edit_run < 4; ++edit_run) {
                run_options options = memory;
                std::vector<std::string> told;
                if (edit_run == 2) {
                    // What a trim takes out changes no edge.
                    ASSERT_TRUE(std::ranges::any_of(surface_after(trim("30", memory)).triangles,
                                                    &disk_triangle::trimmed));
                    options.keys = "\r";
                    // The question comes before any command is carried out, so these lines precede
                    // the warnings.
                    told = {"TIN has been trimmed. If you proceed all previously trimmed edges",
                            "will be removed permanently.", "Do you want to proceed: "};
                }
                std::string commands;
                for (int command = 0; command < 40; ++command) {
                    if (command % 8 == 7) {
                        points.push_back(*next_added++);
                        placed.push_back(moved({points.back()}, origin)[0]);
                        commands += add_points({placed.back()});
                        continue;
                    }
                    // Braces evaluate their elements from left to right, so the two random numbers
                    // are always drawn in the same order.
                    const join line{any_point(), any_point()};
                    commands += segment_command("AL", placed[line.a], placed[line.b]);
                    if (line.a == line.b) continue;
                    // Judged against the points and lines as they stand at this command, including
                    // those from earlier in the same run.
                    const obstacle in_the_way = first_obstacle(points, standing, line);
                    if (in_the_way == obstacle::none) standing.push_back(line);
                    if (in_the_way == obstacle::fixed_line)
                        told.push_back(formatted(
                            "WARNING! Segment %d crosses a fixed edge - skipped", command));
                    if (in_the_way == obstacle::point)
                        told.push_back(formatted(
                            "WARNING! Segment %d runs through a vertex - skipped", command));
                }
                const run_result result = edit(commands, options);
                const disk_tin tin = surface_after(result);
                EXPECT_EQ(lines_of(result.err), told) << "run " << edit_run;
                for (const auto [a, b] : standing)
                    EXPECT_TRUE(has_fixed_edge(tin, placed[a], placed[b]))
                        << "run " << edit_run << ": " << a << ' ' << b;
                // Only the last run is compared, since each run before it leaves a different
                // surface.
                if (edit_run == 3) results.insert(inside_shapes(tin, origin));
            }
        }
    }
    EXPECT_EQ(results.size(), 1u);
}

TEST(segment_ends, are_exchanged_when_the_turn_is_less_than_half_a_circle) {
    // With {0, -1} the ends keep their order, so the second call starts from the same line; {0, 1}
    // exchanges them and puts (0, 0) first.
    segment line{{1, 0}, {0, 0}};
    order_segment_ends(line, {0, -1});
    EXPECT_EQ(line.first.x, 1);
    order_segment_ends(line, {0, 1});
    EXPECT_EQ(line.first.x, 0);
}

} // namespace
} // namespace qor::test
