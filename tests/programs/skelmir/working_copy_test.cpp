/*
 * Checks that a run of the editor either saves its work completely or leaves the files as they
 * were, however it ends. The first fixture makes one normal run to learn the right result, then
 * puts the old files back and repeats the run once for each ending: refusals, errors, a full disk
 * and signals. The second keeps a copy of a trimmed surface and tests interruption at the
 * terminal, damaged files and the remains of a killed run. The last makes a save fail halfway
 * inside a child process. The comparisons are of whole file contents.
 */
#include "programs/skelmir/edit_operations.h"
#include "programs/skelmir/working_copy.h"
#include "terrain/dtm.h"
#include "terrain/pageio.h"
#include "tests/harness/signalled_run.h"
#include "tests/harness/terminal.h"
#include "tests/programs/skelmir/skelmir_test.h"

namespace qor::test {
namespace {

using namespace tin_layout;

/// Each run in the life of a surface, ended in every way, at both budgets and both places. An end
/// before the commit leaves every file of the project as it was, the backup too; a signal during
/// the commit ends the run as one that saved its work.
class endings : public skelmir_test, public testing::WithParamInterface<std::tuple<point3, bool>> {
protected:
    struct ending {
        std::string name;
        std::function<int()> run; ///< gives the exit code
        // Most endings are failures, so an entry that gives no code expects 1.
        int exit_code = 1;
        std::string status; ///< what err.log begins with; empty when there is to be none
        bool saved = false; ///< the files as the run makes them, else as they were
        // True when the run is to replace the control file, which happens for Ctrl-C before the
        // commit and for no other ending here.
        bool aborted = false;
    };

    /// One run in the life of the surface: an edit, or with a diameter a trim.
    struct step {
        std::string diameter;
        std::string commands;
        /// With these added, or this diameter instead, it fails with `failure`.
        std::string failing_commands;
        std::string failing_diameter;
        std::string failure;
    };

    std::vector<std::string> arguments(const std::string& diameter) const {
        if (diameter.empty()) return {"site", "north"};
        return {"site", "north", diameter};
    }

    // `keys` is the keyboard input of the run; without `largest_file` there is no limit on the
    // size of a file.
    run_options with(std::string keys, std::optional<long> largest_file = {}) const {
        run_options options = machine;
        options.keys = std::move(keys);
        options.largest_file = largest_file;
        return options;
    }

    // Builds the table for one step. `before` and `after` are the files around a normal run and
    // supply the sizes for the full disk; the rest depends on whether the step is an edit or a
    // trim.
    std::vector<ending> endings_of(const step& s, const file_contents& before,
                                   const file_contents& after) const {
        const std::vector<std::string> args = arguments(s.diameter);
        // The returned functions run after this method has ended, so they hold `args` and
        // `options` by value.
        const auto run_with = [this, args](run_options options) {
            return
                [this, args, options] { return run_program("skelmir", args, options).exit_code; };
        };
        std::vector<ending> table;
        // An edit asks whether to proceed because in this test it follows a trim. A trim asks
        // nothing, so the three ways of not agreeing are left out for it.
        const bool asks = s.diameter.empty();
        if (asks) {
            table.push_back({"no", run_with(with("no\r")), 1, "-1\r\nUser Abort\r\n"});
            table.push_back({"Esc", run_with(with("\x1b")), 1, "-1\r\nUser Abort\r\n"});
            table.push_back({"a missing key", run_with(with("")), 1, "-1\r\nNo keyboard input."});
        }
        table.push_back({"a failed run",
                         [this, s] {
                             // The failing commands come last, so the run fails after it has
                             // applied the good ones. A trim has no commands and fails by its
                             // other diameter.
                             write("northtin.edx", s.commands + s.failing_commands);
                             const run_result result =
                                 run_program("skelmir", arguments(s.failing_diameter), with("\r"));
                             // The command file is one of the files compared afterwards, so it has
                             // to be put back before this returns.
                             write("northtin.edx", s.commands);
                             return result.exit_code;
                         },
                         1, "-1\r\n" + s.failure});

        // The size of the largest file that the run creates or changes; files it leaves alone do
        // not count, as a limit below their size would stop nothing.
        long largest = 0;
        for (const auto& [name, bytes] : after)
            if (!before.contains(name) || before.at(name) != bytes)
                largest = std::max(largest, static_cast<long>(bytes.size()));
        // The limits strike at different moments: 5000 bytes, one byte too few for a copy of the
        // old .tin, which is what the backup holds, and one byte too few for the largest new file.
        for (const long limit : {5000L, std::ssize(before.at("north.tin")) - 1, largest - 1})
            table.push_back({formatted("a disk full at %ld bytes", limit),
                             run_with(with("\r", limit)), 1, "-1\r\n"});

        const auto signalled = [this, args](signal_moment moment) {
            return [this, args, moment] {
                std::filesystem::remove(file("err.log"));
                return run_signalled("skelmir", args, moment, with("\r"));
            };
        };
        // The first fsync comes before any rename, so nothing has been replaced yet. Ctrl-C then
        // gives exit code 0, no err.log and a changed control file.
        table.push_back(
            {"Ctrl-C before the commit", signalled({"SIGINT", "fsync", 1}), 0, "", false, true});
        // 143 is 128 + 15, the shell's code for a process that SIGTERM ended.
        table.push_back({"SIGTERM before the commit", signalled({"SIGTERM", "fsync", 1}), 143});
        // The .bak, the .pnt or the list of both trims, the .tin, and a trim's own list.
        const int commit_renames = asks ? 3 : 4;
        // Once the renames have begun, a signal at any of them must not stop the run: it exits
        // with 0, writes the status "1" and leaves the new files. That makes 6 endings for an edit
        // and 8 for a trim.
        for (int rename = 1; rename <= commit_renames; ++rename)
            for (const char* signal : {"SIGINT", "SIGTERM"})
                table.push_back({formatted("%s at rename %d", signal, rename),
                                 signalled({signal, renames, rename}), 0, "1", true});
        return table;
    }

    /// Every file of the project but err.log.
    file_contents project_files() const {
        file_contents contents;
        // The status is checked by itself, as it differs from ending to ending.
        for (const std::string& name : files())
            if (name != "err.log") contents[name] = read(name);
        return contents;
    }

    /// The names of the files in which they differ.
    static std::string differences(const file_contents& a, const file_contents& b) {
        std::string names;
        // Both sides are walked, so a file that exists on one side alone is named too; one that
        // differs in content appears twice.
        for (const file_contents* one : {&a, &b})
            for (const auto& [name, bytes] : *one)
                if (!a.contains(name) || !b.contains(name) || a.at(name) != b.at(name))
                    names += name + " ";
        return names;
    }

    void restore(const file_contents& contents) const {
        // Files that are not in `contents`, such as a draft from the last ending, have to go as
        // well, or they would count against the next one.
        for (const std::string& name : files())
            std::filesystem::remove(file(name));
        for (const auto& [name, bytes] : contents)
            write(name, bytes);
    }

    /// The .tin without the time of its last change, which two runs of an edit do not share.
    static file_contents comparable(file_contents contents) {
        // The four bytes of the time become zero on both sides. A .tin shorter than its header has
        // no such field and is compared as it is.
        std::string& tin = contents["north.tin"];
        if (tin.size() >= head::size) tin.replace(head::modified_time, 4, 4, '\0');
        return contents;
    }

    void expect_every_ending(const step& s) const {
        write("northtin.edx", s.commands);
        const file_contents before = project_files();
        // The model run. Its Enter agrees to the question of an edit, and its files are what a
        // saved ending has to reproduce.
        ASSERT_TRUE(succeeded(run_program("skelmir", arguments(s.diameter), with("\r"))));
        const file_contents after = project_files();
        ASSERT_EQ(after.at("north.bak"), before.at("north.tin"));

        const std::filesystem::path control = control_file();
        for (const ending& end : endings_of(s, before, after)) {
            SCOPED_TRACE(end.name);
            restore(before);
            // A marker: if the text is still there after the run, the program did not write the
            // control file.
            write_file(control, "earlier");
            EXPECT_EQ(end.run(), end.exit_code);
            const std::string status = has("err.log") ? read("err.log") : "";
            // An empty status has to match exactly, because any text starts with the empty string.
            // A saved run is also held to its full status, "1".
            if (end.saved || end.status.empty())
                EXPECT_EQ(status, end.status);
            else
                EXPECT_THAT(status, testing::StartsWith(end.status));
            EXPECT_EQ(read_file(control) != "earlier", end.aborted);
            const file_contents found = comparable(project_files());
            const file_contents expected = comparable(end.saved ? after : before);
            EXPECT_TRUE(found == expected) << differences(found, expected);
        }
        // Leaves the result of the normal run in place, as the next step of the life begins with
        // it.
        restore(after);
    }

    const point3 place = std::get<0>(GetParam());
    const run_options machine = std::get<1>(GetParam()) ? little_memory : run_options{};
};

TEST_P(endings, leave_the_files_as_they_were_or_as_the_run_made_them) {
    build_surface(moved(with_corners(scattered(500)), place));
    ASSERT_TRUE(succeeded(trim("20", machine)));
    // The directory must exist before the marker can be written into the control file.
    std::filesystem::create_directories(control_file().parent_path());

    // One unit to the right of the square that ends at x = 100, so adding this point fails.
    const std::string outside = add_points(moved({{101, 50, 1}}, place));
    // Edit, trim, edit: both edits find a trimmed surface and so ask first. The trim fails with
    // the diameter 2, which would take too many triangles.
    const step life[] = {{"", add_points(moved(scattered(300, 100, 9), place)), outside, "",
                          "Point is not inside hull"},
                         {"30", "", "", "2", "Attempting to trim more than 25% of dtm."},
                         {"", add_points(moved(scattered(100, 100, 11), place)), outside, "",
                          "Point is not inside hull"}};
    for (const step& s : life)
        expect_every_ending(s);
}

// Two places by two memory budgets give four runs of the whole life.
INSTANTIATE_TEST_SUITE_P(places_and_budgets, endings,
                         testing::Combine(testing::Values(point3{}, map_origin), testing::Bool()));

/// Starts with a trimmed surface, so that all three files are at stake.
class all_or_nothing : public skelmir_test {
public:
    // The edits below ask their question because of this trim, and `before` then holds the .tin,
    // the .pnt and the .trm.
    all_or_nothing() {
        build_surface(with_corners(scattered(500)));
        EXPECT_TRUE(succeeded(trim("20")));
        before = surface_files();
    }

    // `before` is the state to be kept. Tests that damage or change the surface on purpose must
    // update it first.
    void expect_no_change(const run_result& result, std::string_view message) const {
        EXPECT_TRUE(failed_with(result, message));
        EXPECT_TRUE(surface_files() == before) << message;
    }

    // Enter answers the question, so that an edit can run without a terminal.
    const run_options agreed{.keys = "\r", .environment = little_memory.environment};
    const std::string many_points = add_points(scattered(300, 100, 9));
    file_contents before;
};

TEST_F(all_or_nothing, ctrl_c_at_the_question_or_during_the_edit_leaves_them_as_they_were) {
    // The points go in before the deletions at x = -1. The complaint about those therefore shows
    // that the surface in work has already changed when Ctrl-C arrives.
    write("northtin.edx", many_points + "DL -1 0 0 0\nDL -1 0 0 0\nDL -1 0 0 0\nDL -1 0 0 0\n");
    const std::string backup = read("north.bak");
    terminal screen;
    for (const bool at_question : {true, false}) {
        screen.start("QOR_FREE_MEMORY=70000 skelmir site north");
        ASSERT_TRUE(screen.shows("Do you want to proceed"));
        if (!at_question) {
            screen.press({"Enter"});
            ASSERT_TRUE(screen.shows("outside TIN limits"));
        }
        screen.press({"C-c"});
        // Ctrl-C ends with 0, unlike Esc at the question, which ends with 1.
        EXPECT_EQ(screen.wait_for_exit(), 0);
        EXPECT_TRUE(surface_files() == before) << at_question;
        EXPECT_EQ(read("north.bak"), backup);
        EXPECT_THAT(read_file(control_file()), testing::HasSubstr("User aborted program"));
    }
}

TEST_F(all_or_nothing, ctrl_c_at_the_closing_wait_ends_as_the_key_would) {
    write("northtin.edx", many_points);
    terminal screen;
    // The trim has to come first: it leaves the list that makes the following edit ask.
    for (const bool trimming : {true, false}) {
        screen.start(trimming ? "QOR_FREE_MEMORY=70000 skelmir site north 30"
                              : "QOR_FREE_MEMORY=70000 skelmir site north");
        if (!trimming) {
            ASSERT_TRUE(screen.shows("Do you want to proceed"));
            screen.press({"Enter"});
        }
        ASSERT_TRUE(screen.shows("Press any key to continue ..."));
        expect_ctrl_c_to_end_normally(screen);
        // At the closing wait the work is already saved, so the files must differ from the old
        // ones and be sound.
        EXPECT_FALSE(surface_files() == before);
        EXPECT_TRUE(is_sound(stored_surface()));
        EXPECT_EQ(has("north.trm"), trimming);
        // The edit is measured against the result of the trim.
        before = surface_files();
    }
}

TEST_F(all_or_nothing, a_damaged_file_is_refused_and_the_backup_stays) {
    const file_contents sound = before;
    // One byte less is enough for the size of a file to be wrong.
    const auto cut = [&](const char* name) { before[name].pop_back(); };
    // The functions damage `before` itself. It is then written to disk and also serves as the
    // expected state, so a refused trim must leave even the damaged bytes alone.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { cut("north.tin"); }, "Surface north is damaged"},
        {[&] { cut("north.pnt"); }, "Surface north is damaged"},
        {[&] { before["north.tin"].replace(head::point_slots, 4, bytes_of(100)); }, "is damaged"},
        {[&] { before["north.tin"].resize(100); }, "Reading dtm file"},
        {[&] { before["north.pnt"].replace(10 * point::size + point::position, 8, bytes_of(1e9)); },
         "Invalid point: 10"},
        {[&] { cut("north.trm"); }, "north.trm is damaged"}};
    // The backup starts as the sound .tin; replacing it with a damaged one would lose the last
    // good copy.
    write("north.bak", sound.at("north.tin"));
    for (const auto& [damage, message] : cases) {
        before = sound;
        damage();
        put_back(before);
        expect_no_change(trim("30"), message);
        EXPECT_TRUE(read("north.bak") == sound.at("north.tin"));
    }
}

TEST_F(all_or_nothing, an_edit_killed_between_its_files_is_finished_by_the_next) {
    // A complete edit supplies the new files, from which the halfway state is put together: the
    // new .pnt in place, the new .tin still a draft, the old .tin and .trm not yet gone.
    ASSERT_TRUE(succeeded(edit(many_points, agreed)));
    before["north.pnt"] = read("north.pnt");
    before["north.tin$new"] = read("north.tin");
    put_back(before);

    // 500 scattered points, 4 corners, 300 from the interrupted edit and 1 from this one make 805.
    EXPECT_EQ(surface_after(edit("AP 50 50 1\n", agreed)).point_count, 805);
    // The .tin and the .pnt remain; the draft and the old trim list are gone.
    EXPECT_EQ(surface_files().size(), 2u);
}

TEST_F(all_or_nothing, a_trim_killed_between_its_files_can_be_repeated) {
    ASSERT_TRUE(succeeded(trim("35")));
    const file_contents after = surface_files();
    ASSERT_FALSE(before.at("north.trm").empty() || after.at("north.trm").empty());
    ASSERT_TRUE(after.at("north.tin") != before.at("north.tin"));
    // The trim file that goes in first lists the triangles of both trims.
    const std::string both = before.at("north.trm") + after.at("north.trm");

    // Two moments of the kill: before the new .tin went in, and after it but before the trim's own
    // list. The joint list serves both, since it names whatever is trimmed in either .tin.
    for (file_contents left : {before, after}) {
        const bool is_old = left == before;
        left["north.trm"] = both;
        put_back(left);
        // With the old .tin the interrupted trim is repeated and has to give its result; with the
        // new one a trim at 20 has to lead back to the first state.
        EXPECT_TRUE(succeeded(trim(is_old ? "35" : "20")));
        EXPECT_TRUE(surface_files() == (is_old ? after : before)) << is_old;
    }
}

/// Saves in this process, after something has taken the name of the .tin that a rename cannot move.
class blocked_save : public all_or_nothing {
public:
    void expect_undone(const std::function<void(working_copy&)>& change_and_save) const {
        const std::string backup = read("north.bak");
        // Runs in the child process of EXPECT_EXIT, so the exit on failure does not end the test,
        // and the global `dtm` of the parent stays untouched. What it does to the files remains.
        const auto run_blocked = [&] {
            ASSERT_TRUE(open_tin_files(file_mode::update));
            read_dtm_header(dtm.tin_file);
            init_dtm_mem();
            working_copy copy;
            // The surface is opened first and blocked afterwards. A file cannot be renamed over a
            // directory, so the commit fails at the .tin, when the file before it has already been
            // replaced.
            std::filesystem::rename(file("north.tin"), file("aside"));
            std::filesystem::create_directory(file("north.tin"));
            change_and_save(copy);
        };
        EXPECT_EXIT(run_blocked(), testing::ExitedWithCode(1), "");
        EXPECT_THAT(read("err.log"), testing::HasSubstr("Unable to replace the files of surface"));
        // The directory has to make way for the real .tin before the files can be compared.
        std::filesystem::remove(file("north.tin"));
        std::filesystem::rename(file("aside"), file("north.tin"));
        EXPECT_TRUE(surface_files() == before);
        EXPECT_EQ(read("north.bak"), backup);
    }
};

TEST_F(blocked_save, the_file_that_went_first_is_put_back) {
    // The first file to go in is the trim list for a trim and the .pnt for an edit, so the two
    // calls cover both. The second can start from the same surface because the first must leave it
    // unchanged.
    expect_undone([](working_copy& copy) { copy.save_trim(trim_tin(40)); });
    expect_undone([](working_copy& copy) {
        load_first_triangle();
        edit_counters counters;
        add_point({50, 50, 1}, counters);
        copy.save_edit();
    });
}

} // namespace
} // namespace qor::test
