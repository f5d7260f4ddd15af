/*
 * Checks that a surface, kept as a .tin and a .pnt that must fit each other, can be made whole
 * after a program was killed while renaming its files. One test lays out the files of each torn
 * state by hand and compares the names and bytes that recovery leaves. The other kills a real edit
 * at each rename in turn, lets a second program open the result and demands the surface from
 * before or after the edit. Files ending in $new are drafts and those ending in $old are set aside
 * by a build, while .old files belong to the user.
 */
#include "terrain/surface_renames.h"

#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/run.h"
#include "tests/harness/sites.h"
#include "tests/harness/tin_layout.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace qor::test {
namespace {

using namespace tin_layout;
using files_by_name = std::map<std::string, std::string>;

/// The first triangle record whose first edge has a neighbour.
std::size_t first_linked_triangle(const std::string& tin) {
    // The triangle records follow the head directly. At least one triangle must have a neighbour
    // on its first edge, as the loop has no other end.
    std::size_t at = head::size;
    while (number_at<std::int32_t>(tin, at + triangle::link) == 0)
        at += triangle::size;
    return at;
}

class torn_surface : public surface_test {
public:
    /// Two surfaces of the same site, the second with more points, as after an edit that added
    /// some, and drafts of the second as a kill leaves them while they are being written.
    torn_surface() {
        // The second build takes the place of the first under the same name, so the bytes of the
        // first have to be read before it.
        build_surface(scattered(300));
        old_tin = read("north.tin");
        old_pnt = read("north.pnt");
        build_surface(scattered(340));
        new_tin = read("north.tin");
        new_pnt = read("north.pnt");

        // These four drafts are each spoiled in another way: cut in the middle, cut exactly
        // between two records, complete but with the head of the old surface, and complete but for
        // one flag.
        cut_short = new_tin.substr(0, new_tin.size() / 2);
        cut_at_a_record = new_tin.substr(0, head::size + triangle::size * 100);
        old_head = old_tin.substr(0, head::size) + new_tin.substr(head::size);
        const std::size_t linked = first_linked_triangle(new_tin);
        // Clears just the on-disk bit in one flag byte, so size, head and all other records stay
        // those of a good draft. The triangle is one with a neighbour.
        not_written_back =
            patched(new_tin, linked + triangle::edge_flags,
                    std::string(1, static_cast<char>(new_tin[linked + triangle::edge_flags] &
                                                     ~on_disk_bit)));
    }

    /// The files of the surface, and those that its writers leave beside them.
    files_by_name surface_files() const {
        // The prefix also takes in names such as northpnt.old and northtin.edx, so a file that was
        // moved, added or lost by mistake shows up in the comparison.
        files_by_name found;
        for (const std::string& name : files())
            if (name.starts_with("north")) found[name] = read(name);
        return found;
    }
    void lay_out(const files_by_name& laid) const {
        // Files of an earlier case go first, or recovery would act on a mixture of two states.
        for (const std::string& name : files())
            if (name.starts_with("north")) std::filesystem::remove(file(name));
        for (const auto& [name, bytes] : laid)
            write(name, bytes);
    }

    /// Lays out `before`, makes the surface whole, and gives what is there then.
    files_by_name made_whole(const files_by_name& before) const {
        lay_out(before);
        // The run settings are shared state, so they are reset and read afresh from a command line
        // before each recovery.
        run = {};
        parse_command_line({"prog", "site", "north"});
        make_surface_whole(get_fname("north", ""));
        return surface_files();
    }

    std::string old_tin, old_pnt, new_tin, new_pnt;
    std::string cut_short, cut_at_a_record, old_head, not_written_back;
};

TEST_F(torn_surface, gets_the_pair_that_is_whole_and_moves_no_file_of_the_surveyor) {
    // The two point files must differ in size, or a draft could not be told from the old .tin by
    // the number of points it counts.
    ASSERT_GT(new_pnt.size(), old_pnt.size());
    // The cut falls on a record boundary, so a check that the size is a whole number of records
    // would not notice it.
    ASSERT_EQ((cut_at_a_record.size() - head::size) % triangle::size, 0U);
    const std::string trm = "old trm";
    // These texts are no valid surface files. They must come back byte for byte under their .old
    // names, even where the surface itself has no .tin or .pnt.
    const std::string kept_tin = "the surveyor's or a conversion's tin";
    const std::string kept_pnt = "the surveyor's or a conversion's pnt";
    // A draft .tin becomes the surface if it is complete and the .pnt already in place has the
    // size it counts. Otherwise a build's $old files go back, and without those nothing moves. For
    // example, with new_pnt in place and new_tin as the draft, the draft is renamed and the $old
    // files vanish; with cut_short as the draft, the old .tin, .pnt and .trm return. One case
    // starts with the old .pnt already back, so a recovery that was itself killed can be run
    // again.
    const struct {
        const char* what;
        files_by_name before;
        // Lists every file that may be left. A rejected draft is still there, so recovery does not
        // delete what it cannot use.
        files_by_name after;
    } cases[] = {
        {"an edit killed between its renames",
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", new_tin}},
         {{"north.tin", new_tin}, {"north.pnt", new_pnt}}},
        {"... whose draft was cut short",
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", cut_short}},
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", cut_short}}},
        {"... whose draft was cut short behind a whole record",
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", cut_at_a_record}},
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", cut_at_a_record}}},
        {"... whose draft still has the head it was copied with",
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", old_head}},
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", old_head}}},
        {"... whose draft has a triangle that was not written back",
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", not_written_back}},
         {{"north.tin", old_tin}, {"north.pnt", new_pnt}, {"north.tin$new", not_written_back}}},
        {"a draft beside a .pnt that it does not count",
         {{"north.tin", old_tin}, {"north.pnt", new_pnt + old_pnt}, {"north.tin$new", new_tin}},
         {{"north.tin", old_tin}, {"north.pnt", new_pnt + old_pnt}, {"north.tin$new", new_tin}}},
        {"a build killed before its .pnt was in place",
         {{"north.tin$old", old_tin},
          {"north.pnt$old", old_pnt},
          {"north.trm$old", trm},
          {"north.tin$new", new_tin},
          {"north.pnt$new", new_pnt}},
         {{"north.tin", old_tin},
          {"north.pnt", old_pnt},
          {"north.trm", trm},
          {"north.tin$new", new_tin},
          {"north.pnt$new", new_pnt}}},
        {"a build killed before its .tin was in place",
         {{"north.tin$old", old_tin},
          {"north.pnt$old", old_pnt},
          {"north.trm$old", trm},
          {"north.pnt", new_pnt},
          {"north.tin$new", new_tin}},
         {{"north.tin", new_tin}, {"north.pnt", new_pnt}}},
        {"... whose draft was cut short",
         {{"north.tin$old", old_tin},
          {"north.pnt$old", old_pnt},
          {"north.trm$old", trm},
          {"north.pnt", new_pnt},
          {"north.tin$new", cut_short}},
         {{"north.tin", old_tin},
          {"north.pnt", old_pnt},
          {"north.trm", trm},
          {"north.tin$new", cut_short}}},
        {"... and the recovery killed after it put the .pnt back",
         {{"north.tin$old", old_tin}, {"north.pnt", old_pnt}, {"north.tin$new", cut_short}},
         {{"north.tin", old_tin}, {"north.pnt", old_pnt}, {"north.tin$new", cut_short}}},
        {"a first build killed at its first rename, beside a kept pair",
         {{"north.old", kept_tin},
          {"northpnt.old", kept_pnt},
          {"north.tin$new", new_tin},
          {"north.pnt$new", new_pnt}},
         {{"north.old", kept_tin},
          {"northpnt.old", kept_pnt},
          {"north.tin$new", new_tin},
          {"north.pnt$new", new_pnt}}},
        {"... at its last rename",
         {{"north.old", kept_tin},
          {"northpnt.old", kept_pnt},
          {"north.pnt", new_pnt},
          {"north.tin$new", new_tin}},
         {{"north.old", kept_tin},
          {"northpnt.old", kept_pnt},
          {"north.pnt", new_pnt},
          {"north.tin", new_tin}}},
        {"... at its last rename, with a draft cut short",
         {{"north.old", kept_tin},
          {"northpnt.old", kept_pnt},
          {"north.pnt", new_pnt},
          {"north.tin$new", cut_short}},
         {{"north.old", kept_tin},
          {"northpnt.old", kept_pnt},
          {"north.pnt", new_pnt},
          {"north.tin$new", cut_short}}},
        {"a converted surface whose files were removed by hand",
         {{"north.old", kept_tin}, {"northpnt.old", kept_pnt}},
         {{"north.old", kept_tin}, {"northpnt.old", kept_pnt}}},
        {"a converted surface whose .tin was removed by hand",
         {{"north.old", kept_tin}, {"northpnt.old", kept_pnt}, {"north.pnt", old_pnt}},
         {{"north.old", kept_tin}, {"northpnt.old", kept_pnt}, {"north.pnt", old_pnt}}},
    };
    const auto names = [](const files_by_name& files) {
        std::vector<std::string> result;
        for (const auto& [name, bytes] : files)
            result.push_back(name);
        return result;
    };
    for (const auto& [what, before, after] : cases) {
        const files_by_name made = made_whole(before);
        // Names are compared first because a mismatch then prints a short list; the map keeps both
        // lists in the same order.
        EXPECT_EQ(names(made), names(after)) << what;
        // Compared as a plain truth value, so that a failure does not print whole binary files.
        EXPECT_TRUE(made == after) << what;
    }
}

/// An edit killed at each of its renames in turn, at both places and with little memory and plenty.
/// The next program finds the surface whole, as it was or as the edit made it; and when a later
/// run was killed while it copied the .tin into its own .tin$new, in place of the edit's, it finds
/// the surface as it was.
TEST_F(torn_surface, a_draft_that_a_kill_cut_short_never_becomes_the_surface) {
    change_defaults([](project_defaults& d) { d.general.interactive = false; });
    // The surface is the .tin and the records of the .pnt that it counts: those beyond belong to
    // the edit's .tin, which was not put in place.
    const auto counted_points = [&] {
        // The head of the .tin says how many records count. The .pnt has no head of its own, so
        // that many records are taken from its first byte on.
        const auto slots = number_at<std::int32_t>(read("north.tin"), head::point_slots);
        return read("north.pnt").substr(0, std::size_t{point::size} * slots);
    };
    // Joins both parts into one string, so a single comparison covers the pair and surplus records
    // of the .pnt make no difference.
    const auto key = [&] { return read("north.tin") + counted_points(); };
    // Reads a copy that holds just the counted records. Its name does not begin with "north", so
    // surface_files and lay_out leave it alone.
    const auto counted_surface = [&] {
        write("counted.tin", read("north.tin"));
        write("counted.pnt", counted_points());
        return read_tin(file("counted"));
    };
    for (const point3& origin : {point3{}, map_origin}) {
        for (const run_options& budget : {run_options{}, little_memory}) {
            SCOPED_TRACE(testing::Message() << origin.x << " " << budget.environment.size());
            build_surface(moved(scattered(1000), origin));
            std::string edit;
            for (const point3& p : moved(scattered(30, 100, 7), origin))
                edit += formatted("AP %.6f %.6f %.6f\r\n", p.x + 0.5, p.y + 0.5, p.z);
            // Written before the snapshot below, so each lay_out brings the edit back even if a
            // run has used it up.
            write("northtin.edx", edit);
            const files_by_name start = surface_files();
            const std::string before = key();
            // A run that nobody kills shows what the finished edit looks like. The later
            // comparisons are byte for byte, so the program has to give the same files each time.
            ASSERT_TRUE(succeeded(run_program("skelmir", {"site", "north"}, budget)));
            const std::string after = key();
            // Stands for a copy of the old .tin that stopped after 32768 bytes. The assertion
            // makes sure that the file is longer, as otherwise nothing would be cut.
            const std::string copy_cut_short = start.at("north.tin").substr(0, 32768);
            ASSERT_LT(copy_cut_short.size(), start.at("north.tin").size());

            int kills = 0;
            // The number of renames need not be known: the loop ends at the first run that gets
            // through alive. With three renames, runs 1 to 3 are killed, run 4 finishes and kills
            // is 3.
            for (int rename = 1;; ++rename) {
                SCOPED_TRACE(rename);
                run_options killed = budget;
                killed.killed_at_rename = rename;
                lay_out(start);
                if (!run_program("skelmir", {"site", "north"}, killed).killed) break;
                ++kills;
                // Taken once per kill, because the program run below repairs the files and both
                // rounds must start from the same torn state.
                const files_by_name torn = surface_files();
                for (const bool later_run_cut_short : {false, true}) {
                    files_by_name laid = torn;
                    // After its .tin the edit renames only its status.
                    const bool copy_replaced =
                        later_run_cut_short && laid.contains("north.tin$new");
                    // The half copy overwrites the edit's good draft, so the new surface can no
                    // longer be completed and just the old one is acceptable. If the kill left no
                    // draft, this round repeats the first.
                    if (copy_replaced) laid["north.tin$new"] = copy_cut_short;
                    lay_out(laid);
                    // Another program than the one that was killed opens the surface, with the
                    // same memory budget, and must succeed on the torn files.
                    EXPECT_TRUE(succeeded(run_program("brovan", {"site", "north"}, budget)));
                    EXPECT_TRUE(is_sound(counted_surface()));
                    if (copy_replaced)
                        EXPECT_TRUE(key() == before);
                    else
                        EXPECT_TRUE(key() == before || key() == after);
                }
            }
            // Guards against a loop that proves nothing, as it would if the very first run were
            // not killed.
            EXPECT_GE(kills, 2);
        }
    }
}

} // namespace
} // namespace qor::test
