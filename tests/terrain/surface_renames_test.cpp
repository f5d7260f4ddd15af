#include "terrain/surface_renames.h"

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
        build_surface(scattered(300));
        old_tin = read("north.tin");
        old_pnt = read("north.pnt");
        build_surface(scattered(340));
        new_tin = read("north.tin");
        new_pnt = read("north.pnt");

        cut_short = new_tin.substr(0, new_tin.size() / 2);
        cut_at_a_record = new_tin.substr(0, head::size + triangle::size * 100);
        old_head = old_tin.substr(0, head::size) + new_tin.substr(head::size);
        const std::size_t linked = first_linked_triangle(new_tin);
        not_written_back =
            patched(new_tin, linked + triangle::edge_flags,
                    std::string(1, static_cast<char>(new_tin[linked + triangle::edge_flags] &
                                                     ~on_disk_bit)));
    }

    /// Lays out `before`, makes the surface whole, and gives what is there then.
    files_by_name made_whole(const files_by_name& before) {
        for (const std::string& name : files())
            if (name.starts_with("north")) std::filesystem::remove(file(name));
        for (const auto& [name, bytes] : before)
            write(name, bytes);
        run = {};
        parse_command_line({"prog", "site", "north"});
        make_surface_whole(get_fname("north", ""));
        files_by_name after;
        for (const std::string& name : files())
            if (name.starts_with("north")) after[name] = read(name);
        return after;
    }

    std::string old_tin, old_pnt, new_tin, new_pnt;
    std::string cut_short, cut_at_a_record, old_head, not_written_back;
};

TEST_F(torn_surface, gets_the_pair_that_is_whole_and_moves_no_file_of_the_surveyor) {
    ASSERT_GT(new_pnt.size(), old_pnt.size());
    ASSERT_EQ((cut_at_a_record.size() - head::size) % triangle::size, 0U);
    const std::string trm = "old trm";
    const std::string kept_tin = "the surveyor's or a conversion's tin";
    const std::string kept_pnt = "the surveyor's or a conversion's pnt";
    const struct {
        const char* what;
        files_by_name before;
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
        EXPECT_EQ(names(made), names(after)) << what;
        EXPECT_TRUE(made == after) << what;
    }
}

} // namespace
} // namespace qor::test
