/*
 * Stops runs of quendle part way and compares the project's files, byte for byte, with a snapshot.
 * The fixture first cuts one group through both surfaces, so that an existing site.xsb is at stake
 * when a test writes its new text. A run that fails or is aborted must leave the snapshot
 * unchanged; one that is killed may leave a torn state, which the next run must bring to the bytes
 * of an undisturbed run.
 */
#include "tests/harness/terminal.h"
#include "tests/programs/quendle/stored_sections.h"

#include <map>

namespace qor::test {
namespace {

/// A project whose sections are cut through two surfaces, with a new group waiting in the text.
class one_outcome : public surface_test {
public:
    one_outcome() {
        build_surface(square_grid(5));
        build_surface(roughened(square_grid(5)), "south");
        write("surfaces.txt", "north\r\nsouth\r\n");
        write("site.xst", section_text({{{1, 12}, {39, 27}}}));
        EXPECT_TRUE(succeeded(quendle()));
    }

    run_result quendle(const run_options& options = {}) const {
        return run_program("quendle", {"site", "north", "/M"}, options);
    }

    /// The group "C" with `count` sections across the site.
    static std::string new_group(int count) {
        std::vector<segment> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back({{1 + 0.25 * i, 2}, {39 - 0.25 * i, 38}});
        // The new head is as long as the ten characters it replaces: GROUP, a line end, one letter
        // and a line end. The sections behind it stay untouched only while section_text begins in
        // that form.
        return section_text(lines).replace(0, 10, "GROUP\r\nC\r\n");
    }

    /// Every file of the project but err.log.
    std::map<std::string, std::string> project_files() const {
        std::map<std::string, std::string> found;
        for (const std::string& name : files())
            if (name != "err.log") found[name] = read(name);
        return found;
    }

    // Files that are not wanted have to go as well, or whatever a stopped run left behind would be
    // there for the next attempt.
    void put_back(const std::map<std::string, std::string>& wanted) const {
        for (const std::string& name : files())
            if (!wanted.contains(name)) std::filesystem::remove(file(name));
        for (const auto& [name, bytes] : wanted)
            write(name, bytes);
    }
};

TEST_F(one_outcome, a_full_disk_anywhere_leaves_the_sections_and_the_text_as_they_were) {
    write("site.xst", new_group(150));
    const std::map<std::string, std::string> before = project_files();
    ASSERT_TRUE(succeeded(quendle()));
    EXPECT_EQ(outline(read("site.xsb")).substr(0, 20), "A[1(north south)] C[");
    // The run above has taken in the text and grown the file, so each attempt below starts from
    // the snapshot again.
    const long whole = std::ssize(read("site.xsb"));

    for (const long room : full_disks(std::ssize(before.at("site.xsb")), whole)) {
        SCOPED_TRACE(room);
        put_back(before);
        EXPECT_EQ(quendle({.largest_file = room}).status, "-1");
        EXPECT_TRUE(project_files() == before);
    }
}

TEST_F(one_outcome, a_run_killed_anywhere_is_finished_by_the_next) {
    write("site.xst", new_group(3));
    const std::map<std::string, std::string> start = project_files();
    ASSERT_TRUE(succeeded(quendle(little_memory)));
    const std::map<std::string, std::string> finished = project_files();
    ASSERT_FALSE(finished.contains("site.xst"));

    // The group is new to the file: taking the text in twice would ask about it, and find no key.
    const auto killed_at = [](bool removal, int call) {
        return removal ? run_options{.killed_at_removal = call}
                       : run_options{.killed_at_rename = call};
    };
    // Counted because a kill that never came would end both loops at their first call, with
    // nothing checked.
    int kills = 0;
    for (const bool removal : {false, true})
        for (int call = 1;; ++call) {
            SCOPED_TRACE(testing::Message() << "killed at removal " << removal << " " << call);
            put_back(start);
            // A run that survives made fewer than `call` such calls, so all of them have been
            // tried.
            if (!quendle(killed_at(removal, call)).killed) break;
            ++kills;
            const std::map<std::string, std::string> torn = project_files();
            for (const bool next_removal : {false, true})
                for (int recovery = 1;; ++recovery) {
                    SCOPED_TRACE(testing::Message() << "and the next at " << recovery);
                    put_back(torn);
                    const bool killed_too = quendle(killed_at(next_removal, recovery)).killed;
                    EXPECT_TRUE(succeeded(quendle(little_memory)));
                    EXPECT_TRUE(project_files() == finished);
                    // Leaving only after the checks includes the recovery that was not killed: one
                    // more run over the finished project must not change a byte.
                    if (!killed_too) break;
                }
        }
    // Every rename and removal of the run, those of its status draft among them.
    EXPECT_EQ(kills, 8);
}

TEST_F(one_outcome, ctrl_c_while_the_second_surface_is_cut_leaves_every_file_as_it_was) {
    // The moved surface makes the cut of south print the message awaited below, which shows that
    // the run has reached its second surface when the key is pressed.
    build_surface(moved(square_grid(3), {500, 500}), "south");
    write("site.xst", new_group(2));
    const std::map<std::string, std::string> before = project_files();
    terminal screen;
    screen.start("quendle site /M");
    ASSERT_TRUE(screen.shows("Beginning of Section out of Bounds"));
    screen.press({"C-c"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_EQ(read_file(control_file()), "-1 \r\nUser aborted program\r\n");
    EXPECT_TRUE(project_files() == before);
}

} // namespace
} // namespace qor::test
