#include "terrain/surface_renames.h"

#include "terrain/data_files.h"
#include "terrain/run.h"
#include "tests/harness/project.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace qor::test {
namespace {

using files_by_name = std::map<std::string, std::string>;

class torn_surface : public project_test {
public:
    /// Lays out `before`, makes the surface whole, and gives what is there then. Each file holds
    /// a text that says which it was, so that a rename shows where it took the file.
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
};

TEST_F(torn_surface, gets_the_pair_that_is_whole_and_leaves_one_that_was_removed_by_hand_alone) {
    const struct {
        const char* what;
        files_by_name before;
        files_by_name after;
    } cases[] = {
        {"a build killed before its .pnt was in place",
         {{"north.tin$old", "old tin"},
          {"north.pnt$old", "old pnt"},
          {"north.trm$old", "old trm"},
          {"north.tin$new", "new tin"},
          {"north.pnt$new", "new pnt"}},
         {{"north.tin", "old tin"},
          {"north.pnt", "old pnt"},
          {"north.trm", "old trm"},
          {"north.tin$new", "new tin"},
          {"north.pnt$new", "new pnt"}}},
        {"a build killed before its .tin was in place",
         {{"north.tin$old", "old tin"},
          {"north.pnt$old", "old pnt"},
          {"north.trm$old", "old trm"},
          {"north.pnt", "new pnt"},
          {"north.tin$new", "new tin"}},
         {{"north.tin", "new tin"}, {"north.pnt", "new pnt"}}},
        {"a conversion killed after it set the old .pnt aside",
         {{"north.old", "old tin"},
          {"northpnt.old", "old pnt"},
          {"north.tin$new", "new tin"},
          {"north.pnt$new", "new pnt"}},
         {{"north.tin", "old tin"},
          {"north.pnt", "old pnt"},
          {"north.tin$new", "new tin"},
          {"north.pnt$new", "new pnt"}}},
        {"a conversion killed before its .tin was in place",
         {{"north.old", "old tin"},
          {"northpnt.old", "old pnt"},
          {"north.pnt", "new pnt"},
          {"north.tin$new", "new tin"}},
         {{"north.old", "old tin"},
          {"northpnt.old", "old pnt"},
          {"north.pnt", "new pnt"},
          {"north.tin", "new tin"}}},
        {"a converted surface whose files were removed by hand",
         {{"north.old", "old tin"}, {"northpnt.old", "old pnt"}},
         {{"north.old", "old tin"}, {"northpnt.old", "old pnt"}}},
        {"a converted surface whose .tin was removed by hand",
         {{"north.old", "old tin"}, {"northpnt.old", "old pnt"}, {"north.pnt", "pnt"}},
         {{"north.old", "old tin"}, {"northpnt.old", "old pnt"}, {"north.pnt", "pnt"}}},
    };
    for (const auto& [what, before, after] : cases)
        EXPECT_EQ(made_whole(before), after) << what;
}

} // namespace
} // namespace qor::test
