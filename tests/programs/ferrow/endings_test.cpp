/*
 * Ends ferrow early, by keys that run out or by Ctrl-C during a rename, and checks that its report
 * agrees with the files. Work already in the files counts as success and the control file gets no
 * note of an abort; without such work, a lack of keys is a failure that leaves the file as it was.
 * The second test runs a table of jobs, each with its own set-up and its own check of the result.
 */
#include "tests/programs/ferrow/ferrow_test.h"

#include <filesystem>
#include <functional>

namespace qor::test {
namespace {

using namespace keys;
using testing::ElementsAre;

constexpr std::string_view changes_saved =
    "The changes are saved. The fault editor needs a keyboard.";

// The members are public because the functions in the table of jobs reach them through a reference
// to this class.
class endings : public ferrow_test {
public:
    // The text is a marker put there by note_earlier_abort before the run. A run that noted an
    // abort of its own would write over it.
    void expect_no_abort_noted() const { EXPECT_EQ(read_file(control_file()), "earlier"); }

    void note_earlier_abort() const {
        std::filesystem::create_directories(control_file().parent_path());
        write_file(control_file(), "earlier");
    }
};

// A change that the editor writes into the file is the run's saved work: a question that then finds
// no key ends the run with its success. Before the change, nothing has been saved.
TEST_F(endings, a_change_in_the_file_is_saved_whatever_ends_the_run_afterwards) {
    // None of the key strings leaves the editor, so each run ends at a question without a key.
    // What differs is whether a change was confirmed before that: a refused deletion, an
    // unfinished form or the form keys on the delete screen change nothing.
    const std::vector<disk_fault> faults = numbered_faults(3);
    const struct {
        int option;
        std::string keys;
        bool saved;
    } cases[] = {
        {0, f5 + "Y\r", true},
        {2, down + f5 + "y\r", true},
        {0, f4 + "ridge" + ctrl_d, true},
        {0, down, false},
        {0, f5 + "n\r", false},
        {0, f4 + "ridge", false},
        {2, f4 + "ridge" + ctrl_d, false},
    };
    for (const auto& [option, keys, saved] : cases) {
        SCOPED_TRACE(testing::Message{} << "option " << option << ", "
                                        << testing::PrintToString(keys));
        store(faults);
        const std::string before = read("northflt.bin");
        const run_result result = ferrow(option, keys);
        if (!saved) {
            EXPECT_TRUE(failed_with(result, "No keyboard input."));
            EXPECT_EQ(read("northflt.bin"), before);
            continue;
        }
        EXPECT_TRUE(succeeded(result));
        // Success alone is not enough: the one line on the error output must tell the user that
        // the changes were kept.
        EXPECT_THAT(lines_of(result.err), ElementsAre(changes_saved));
        EXPECT_NE(read("northflt.bin"), before);
    }
}

/// A job that commits, the files that it works on, and what it leaves in them.
struct committing_job {
    std::string name;
    int option;
    std::string keys;
    // Called afresh for every rename that is tried, on a project emptied of all files but
    // site.dft.
    std::function<void(const endings&)> set_up;
    std::function<void(const endings&)> expect_done;
};

// Ctrl-C at any rename of a commit is held until the run has declared its work saved, and then
// ends it as saved: with the files of a run that finished, err.log 1, and no abort in the control
// file.
TEST_F(endings, ctrl_c_held_during_a_commit_ends_the_run_as_saved) {
    const std::string text = "title\r\nS1 2 3\r\n 4 5 6\r\n";
    // The returned check runs later, so it holds copies of what it needs. An import must have
    // renamed its text to the backup with the content unchanged.
    const auto text_set_aside = [&](std::string_view surface_text, std::string_view backup) {
        return [=](const endings& test) {
            EXPECT_FALSE(test.has(surface_text));
            EXPECT_EQ(test.read(backup), text);
        };
    };
    // The one fault in the text above. The point numbers job builds the same one from survey
    // points 7 and 12.
    const disk_fault added{1, "S", "", {{1, 2, 3}, {4, 5, 6}}};
    const std::vector<committing_job> jobs = {
        {"import and edit", 1, escape,
         [&](const endings& test) { test.write("northflt.txt", text); },
         [&](const endings& test) {
             EXPECT_THAT(test.stored().faults, ElementsAre(added));
             text_set_aside("northflt.txt", "northflt.bak")(test);
         }},
        {"import", 5, "",
         [&](const endings& test) {
             test.store(numbered_faults(1));
             test.write("northflt.txt", text);
         },
         [&](const endings& test) {
             EXPECT_EQ(test.stored().faults.size(), 2u);
             text_set_aside("northflt.txt", "northflt.bak")(test);
         }},
        {"breaklines", 6, "", [&](const endings& test) { test.write("northbrk.txt", text); },
         [&](const endings& test) {
             EXPECT_THAT(test.stored("northbrk.bin").faults, ElementsAre(added));
             text_set_aside("northbrk.txt", "northbrk.bak")(test);
         }},
        {"drawing", 3, "", [](const endings& test) { test.store(numbered_faults(2)); },
         [](const endings& test) {
             // Four lines open and four close the file. Each of the two faults has 8 lines of
             // head, 12 for each of its two vertices and 4 at its end, which makes 80 in all.
             EXPECT_EQ(lines_of(test.read("faults.dxf")).size(), 4 + 2 * (8 + 2 * 12 + 4) + 4u);
         }},
        {"point numbers", 4, "n\r7 12\r\r" + escape,
         [](const endings& test) {
             // This file tells the run which points file to look in for the numbers typed.
             test.write("base.inf", "\\acad\\qor\\points\\plan.txt\r\n");
             write_file(test.drive('c') / "acad" / "qor" / "points" / "plan.txt",
                        survey_line("70", "ground", "7", "3", "1", "2") + "\r\n" +
                            survey_line("70", "ground", "12", "6", "4", "5") + "\r\n");
         },
         [&](const endings& test) { EXPECT_THAT(test.stored().faults, ElementsAre(added)); }},
    };
    for (const committing_job& job : jobs) {
        for (int rename = 1; rename <= 3; ++rename) {
            SCOPED_TRACE(testing::Message{} << job.name << ", Ctrl-C at rename " << rename);
            // What an earlier round left would otherwise pass for the result of this one. The
            // project's options have to stay.
            for (const std::string& name : files())
                if (name != "site.dft") std::filesystem::remove(file(name));
            job.set_up(*this);
            note_earlier_abort();
            const run_result result =
                ferrow(job.option, run_options{.keys = job.keys, .interrupted_at_rename = rename});
            EXPECT_TRUE(succeeded(result));
            // The export reports the layer it used, here the default one, since no test step has
            // set another.
            EXPECT_EQ(result.message, job.option == 3 ? "TIN-FLT" : "");
            expect_no_abort_noted();
            job.expect_done(*this);
        }
    }
}

} // namespace
} // namespace qor::test
