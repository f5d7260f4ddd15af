/*
 * Tests how a program of the suite starts and ends: reading its command line, working out its
 * memory budget, and leaving a status in err.log. The status is 1 for success, -1 for failure and
 * -2 for a run that was declined, with an optional message behind it. Once work is committed or
 * declared saved, an interrupt, a hangup or a lack of input ends the run as a success, while
 * before that it must leave the project's files as they were. Endings run in child processes, and
 * the parent then reads the files they left.
 */
#include "terrain/run.h"

#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "support/defaults.h"
#include "support/directories.h"
#include "support/keys.h"
#include "support/messages.h"
#include "terrain/data_files.h"
#include "tests/harness/printed.h"
#include "tests/harness/project.h"

#include <fcntl.h>

#include <csignal>
#include <cstdlib>

namespace qor::test {
namespace {

using testing::ExitedWithCode;
using run_frame = project_test;

std::string switches_of(const arguments& args) {
    // Starts from an empty run, so that switches of an earlier command line do not carry over.
    run = {};
    parse_command_line(args);
    // A bool serves as the length, so each switch that is set adds its letter once, in the fixed
    // order BFGMZ.
    return std::string(run.b_switch, 'B') + std::string(run.f_switch, 'F') +
           std::string(run.g_switch, 'G') + std::string(run.m_switch, 'M') +
           std::string(run.z_switch, 'Z');
}

TEST_F(run_frame, reads_names_and_switches) {
    // The program's own path starts with a slash and must not be taken for the switch V.
    EXPECT_EQ(switches_of({"/var/bin/prog", "site", "north", "/g", "/Z1"}), "GZ");
    // The first letter after the slash decides, in either case, so /Many sets M. For Z the
    // character behind it matters as well, and the last one given wins: /z1 turns it on and the
    // bare /Z turns it off again.
    EXPECT_EQ(switches_of({"/bin/prog", "site", "north", "\\f", "/Many", "/z1", "/Z"}), "FM");
    EXPECT_EQ(switches_of({"prog", "site", "north", "-g", "/", "", "/T", "/X5", "/Z0"}), "");

    // An argument in the place of the surface name is taken as the name even if it is also a
    // switch.
    EXPECT_EQ(switches_of({"prog", "site", "/b"}), "B");
    EXPECT_EQ(run.surface_name, "/b");
    EXPECT_EQ(run.current_surface, "/b");

    std::filesystem::create_directories(drive('c') / "qor/p/Plot");
    parse_command_line({"prog", "Plot"});
    EXPECT_EQ(run.project_name, "Plot");
    // The run still holds the name /b from the line before, so parsing has to clear a surface that
    // is not given.
    EXPECT_EQ(run.surface_name + run.current_surface, "");
    EXPECT_EQ(run.project_dir, "\\qor\\p\\Plot\\");
    EXPECT_EQ(run.acad_dir, "\\qor\\");

    EXPECT_TRUE(has_switch({"prog", "site", "/edit"}, 'E'));
    EXPECT_TRUE(has_switch({"prog", "/E"}, 'e'));
    // Unlike parse_command_line, has_switch takes no backslash for a switch. It too passes over
    // the name of the program.
    EXPECT_FALSE(has_switch({"/etc/prog", "\\e", "-e", "/"}, 'e'));
}

TEST_F(run_frame, the_version_switch_ends_the_program_without_a_status) {
    // EXPECT_EXIT matches the error output, so the normal output is sent there.
    EXPECT_EXIT(with_output_as_errors([] {
                    parse_command_line({"/bin/prog", "site", "/v"});
                }),
                ExitedWithCode(0), "^\nModule: /bin/prog; Version: DOS/OS2 Version 11.07$");
    EXPECT_FALSE(has("err.log"));
}

TEST_F(run_frame, a_usage_error_is_logged_in_the_current_directory) {
    run = {};
    // Two arguments are required and one is given. The project directory is not set yet, so the
    // log goes to the current directory.
    EXPECT_EXIT(start_run({"prog", "site"}, 2, "Usage: prog"), ExitedWithCode(1), "Usage: prog");
    EXPECT_EQ(read_file("err.log"), "-1\r\nUsage: prog\r\n");
}

TEST_F(run_frame,
       a_usage_error_leaves_no_status_where_the_project_name_points_out_of_the_projects) {
    // As a program does that takes its project from elsewhere on the line.
    std::filesystem::remove("err.log");
    // Three steps up from \qor\p lead past the root of the drive. A status must be written neither
    // there nor in the current directory.
    run.project_dir = project_directory("..\\..\\..");
    EXPECT_EXIT(start_run({"prog", "..\\..\\.."}, 2, "Usage: prog"), ExitedWithCode(1),
                "^Usage: prog\n$");
    EXPECT_FALSE(std::filesystem::exists(drive('c') / "err.log"));
    EXPECT_FALSE(std::filesystem::exists("err.log"));
}

// Outside of a child process this would end the test program, as finish does not return. With /B
// and allowed false, the run is declined and its message is dropped.
void finish_in_batch(bool allowed) {
    start_run({"prog", "site", "north", "/B"}, 2, "");
    decline_in_batch(allowed);
    finish("ran");
}

void fail_in_a_lower_layer() {
    start_run({"prog", "site", "north"}, 2, "");
    // The run is marked as declined first, to show that a later failure still reports -1 and not
    // -2.
    decline_in_batch(false);
    fail_run("No keyboard input.");
}

void decline_with_a_reason() {
    run.not_run_flag = true;
    finish("later");
}

TEST_F(run_frame, every_end_has_its_status_and_exit_code) {
    // A status without a message is written without a line end. A percent sign in a message is
    // kept as it is, and an empty message to fatal_error still gives an empty line. ABrun1000 has
    // nine characters, one more than a file name may have.
    const struct {
        void (*end)();
        int exit_code;
        std::string_view log;
    } cases[] = {
        {[] { finish("TIN 100%s"); }, 0, "1\r\nTIN 100%s\r\n"},
        {[] { finish(); }, 0, "1"},
        {[] { finish_in_batch(true); }, 0, "1\r\nran\r\n"},
        {[] { finish_in_batch(false); }, 0, "-2"},
        {decline_with_a_reason, 0, "-2\r\nlater\r\n"},
        {[] { fatal_error(""); }, 1, "-1\r\n\r\n"},
        {fail_in_a_lower_layer, 1, "-1\r\nNo keyboard input.\r\n"},
        {[] { fatal_code(error_code::writing); }, 1, "-1\r\nWriting file. Disk Full?\r\n"},
        {[] { fatal_code(error_code::writing, "Mine."); }, 1, "-1\r\nMine.\r\n"},
        {[] { set_alloc_strategy(7); }, 1, "-1\r\nUnable to set memory allocation strategy\r\n"},
        {[] { open_data_text(data_file::flt_txt, "east"); }, 1,
         "-1\r\nUnable to open file \\qor\\p\\site\\eastflt.txt\r\n"},
        {[] { numbered_fname("", "AB", "run", 1000, "bin"); }, 1,
         "-1\r\nFile Name longer than 8 characters: ABrun1000\r\n"},
    };
    for (const auto& [end, exit_code, log] : cases) {
        EXPECT_EXIT(end(), ExitedWithCode(exit_code), "") << log;
        EXPECT_EQ(read("err.log"), log);
    }
}

TEST_F(run_frame, a_status_that_cannot_be_written_is_a_failure) {
    // The status is kept as a draft, which nothing puts in the place of a folder.
    std::filesystem::create_directory(file("err.log"));
    EXPECT_EXIT(finish(), ExitedWithCode(1), "Unable to open error file");
    std::filesystem::remove(file("err.log"));
    run.project_dir = "\\nowhere\\";
    EXPECT_EXIT(finish(), ExitedWithCode(1), "Unable to open error file");
}

/// A terminal that is closed ends the input, which fails the run, and hangs up a moment later.
[[noreturn]] void fail_and_hang_up_on_creating_a_file(const std::filesystem::path& folder) {
    const int watched = open(folder.c_str(), O_RDONLY);
    // Linux sends the chosen signal to this process when the next file is created in the watched
    // folder. The hangup thus arrives while the status is being written, without a second process
    // or a delay. The descriptor stays open, since closing it would end the watch.
    fcntl(watched, F_SETSIG, SIGHUP);
    fcntl(watched, F_NOTIFY, DN_CREATE);
    fatal_error("Gone");
}

TEST_F(run_frame, a_signal_does_not_leave_the_status_file_empty) {
    EXPECT_DEATH(fail_and_hang_up_on_creating_a_file(project_folder()), "");
    EXPECT_EQ(read("err.log"), "-1\r\nGone\r\n");
}

class saved_work : public run_frame {
public:
    saved_work() {
        std::filesystem::create_directories(control.parent_path());
        // A known content in the control file lets the tests see whether an interrupt was reported
        // there.
        write_file(control, "earlier");
        run = {};
        // The project is set before the handler is installed, so that an interrupt finds a place
        // for its status.
        parse_command_line({"prog", "site", "north"});
        install_ctrl_c();
    }

    const std::filesystem::path control = control_file();
};

/// Ctrl-C as the draft is renamed into place, which the commit holds until the work is declared.
void commit_and_interrupt_at_the_rename() {
    const draft_file draft{"\\qor\\p\\site\\north.tin"};
    binary_file written = draft.create();
    static_cast<void>(write_characters(written, "new") && written.close());
    // The watch starts after the draft has been created and closed, so the rename inside
    // commit_work is what sets off the signal.
    const int watched = open(host_path("\\qor\\p\\site").c_str(), O_RDONLY);
    fcntl(watched, F_SETSIG, SIGINT);
    fcntl(watched, F_NOTIFY, DN_RENAME);
    static_cast<void>(commit_work({&draft}, "kept"));
    // Waits for the signal if it has not ended the process yet, so the function does not return to
    // the test.
    pause();
}

TEST_F(saved_work, ends_as_finish_does_on_ctrl_c_and_without_a_key) {
    // Every one of these endings exits with 0. Apart from the text given for the case without a
    // key, nothing is said, and a run marked as not run still reports -2.
    const struct {
        void (*end)();
        std::string_view log;
        std::string_view said;
    } cases[] = {
        {[] {
             declare_work_saved("TIN");
             std::raise(SIGINT);
         },
         "1\r\nTIN\r\n", "^$"},
        {[] {
             declare_work_saved();
             read_key();
         },
         "1", "^$"},
        {[] {
             declare_work_saved("", "Kept.");
             read_key();
         },
         "1", "^Kept.\n$"},
        {[] {
             run.not_run_flag = true;
             declare_work_saved("later");
             std::raise(SIGINT);
         },
         "-2\r\nlater\r\n", "^$"},
        {[] {
             declare_work_saved("asked to end");
             std::raise(SIGTERM);
         },
         "1\r\nasked to end\r\n", "^$"},
        {[] {
             declare_work_saved("hung up");
             std::raise(SIGHUP);
         },
         "1\r\nhung up\r\n", "^$"},
        {commit_and_interrupt_at_the_rename, "1\r\nkept\r\n", "^$"},
    };
    for (const auto& [end, log, said] : cases) {
        EXPECT_EXIT(end(), ExitedWithCode(0), std::string{said}) << log;
        EXPECT_EQ(read("err.log"), log);
        // An interrupt after the work is saved is no abort, so the control file stays as it was.
        EXPECT_EQ(read_file(control), "earlier");
    }
}

/// A failure after the work was saved, cut short by Ctrl-C as soon as it writes its status.
[[noreturn]] void fail_after_saving_and_interrupt(const std::filesystem::path& folder) {
    declare_work_saved();
    const int watched = open(folder.c_str(), O_RDONLY);
    fcntl(watched, F_SETSIG, SIGINT);
    fcntl(watched, F_NOTIFY, DN_CREATE);
    fatal_error("Gone");
}

TEST_F(saved_work, a_later_failure_is_still_one) {
    // The interrupt decides the exit code, 0, but must not turn the failure in err.log into a
    // success. Here the control file does report the abort, unlike after a plain interrupt.
    EXPECT_EXIT(fail_after_saving_and_interrupt(project_folder()), ExitedWithCode(0), "Gone");
    EXPECT_EQ(read("err.log"), "-1\r\nGone\r\n");
    EXPECT_EQ(read_file(control), "-1 \r\nUser aborted program\r\n");

    EXPECT_EXIT(
        [] {
            declare_work_saved();
            fatal_error("Full");
        }(),
        ExitedWithCode(1), "Full");
    EXPECT_EQ(read("err.log"), "-1\r\nFull\r\n");
}

TEST_F(saved_work, a_termination_before_the_commit_reports_nothing_and_keeps_the_files) {
    write_file(file("north.tin"), "old");
    EXPECT_EXIT(
        [] {
            // The draft is complete but not committed when the signal arrives. The process must
            // die by the signal itself, with the old file in place and the draft removed.
            const draft_file draft{"\\qor\\p\\site\\north.tin"};
            binary_file written = draft.create();
            static_cast<void>(write_characters(written, "new") && written.close());
            std::raise(SIGTERM);
            static_cast<void>(commit_work({&draft}));
        }(),
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(has("err.log"));
    EXPECT_EQ(read("north.tin"), "old");
    EXPECT_FALSE(has("north.tin$new"));
    EXPECT_EQ(read_file(control), "earlier");
}

/// A form's options, stored and then followed by the end of the run.
template <class End> [[noreturn]] void store_options_and(End end) {
    defaults.ran.water_drop_layer = "CHANGED";
    store_defaults(defaults.ran);
    end();
    // An exit code of 9 shows that the ending returned. Leaving at once skips destructors and exit
    // handlers, so whatever is on disk by then was put there by the ending itself.
    std::_Exit(9);
}

TEST_F(saved_work, a_form_changes_the_options_only_with_the_rest_of_the_work) {
    ASSERT_TRUE(has("site.dft"));
    const std::string before = read("site.dft");
    const auto changed = [this] { return read("site.dft").find("CHANGED") != std::string::npos; };
    // The stored options take effect when the run finishes, commits or declares its work saved,
    // even if the commit has no other files. A failure or an interrupt discards them.
    const struct {
        void (*end)();
        int exit_code;
        bool kept;
    } cases[] = {
        {[] { store_options_and([] { fatal_error("Full"); }); }, 1, false},
        {[] { store_options_and([] { std::raise(SIGINT); }); }, 0, false},
        {[] { store_options_and([] { std::raise(SIGTERM); }); }, 128 + SIGTERM, false},
        {[] { store_options_and([] { finish(); }); }, 0, true},
        {[] { store_options_and([] { static_cast<void>(commit_work({})); }); }, 9, true},
        {[] { store_options_and([] { declare_work_saved(); }); }, 9, true},
    };
    for (const auto& [end, exit_code, kept] : cases) {
        write("site.dft", before);
        // The sum in the table stands for death by the signal, which has no exit code to compare.
        if (exit_code == 128 + SIGTERM)
            EXPECT_EXIT(end(), testing::KilledBySignal(SIGTERM), "");
        else
            EXPECT_EXIT(end(), ExitedWithCode(exit_code), "");
        EXPECT_EQ(changed(), kept) << exit_code;
        EXPECT_FALSE(has("site.dft$new"));
        EXPECT_TRUE(kept || read("site.dft") == before);
    }
}

[[noreturn]] void finish_with_budget(const char* free_memory) {
    // Set before start_run, which works out the budget. The setting stays in the child, so one
    // case does not affect the next.
    if (free_memory != nullptr) setenv("QOR_FREE_MEMORY", free_memory, 1);
    start_run({"prog", "site"}, 1, "");
    finish(std::to_string(run.memory_budget));
}

TEST_F(run_frame, the_memory_budget_leaves_64_kb_free) {
    // A block is one byte less than a multiple of 512: 70000 gives 136 * 512 - 1 = 69631, and a
    // budget of 4096. 510 is too small for the first such block and gives 0. The budget may be
    // negative, as for 511, where it is -65024.
    const std::pair<const char*, int> largest_blocks[] = {
        {nullptr, 1048575}, {"70000", 69631}, {"511", 511}, {"510", 0}};
    for (const auto& [free_memory, block] : largest_blocks) {
        EXPECT_EXIT(finish_with_budget(free_memory), ExitedWithCode(0), "");
        EXPECT_EQ(lines_of(read("err.log")).back(), std::to_string(block - 65535));
    }
}

TEST_F(run_frame, press_return_takes_one_line) {
    type_keys("first\nsecond\n");
    EXPECT_EQ(printed_by([] { press_return("Done"); }).out, "\nDone\nPress Return to Continue...");
    // The second line must still be waiting, which shows that no more than one was taken.
    EXPECT_EQ(read_console_line(), "second");
}

TEST_F(run_frame, data_files_lie_in_the_project_directory) {
    text_writer text = create_data_text(data_file::brk_txt, "north");
    ASSERT_TRUE(text.write("line\n") && text.close());
    // The writer turns the line feed into a carriage return and a line feed, which makes the 6
    // bytes counted below.
    EXPECT_EQ(read("northbrk.txt"), "line\r\n");
    EXPECT_EQ(open_data_file(data_file::brk_txt, "north", file_mode::read).size(), 6);
    // ABrun100 has exactly eight characters, the longest name allowed. The directory and the
    // extension do not count.
    EXPECT_EQ(numbered_fname("\\dir\\", "AB", "run", 100, "bin"), "\\dir\\ABrun100.bin");
}

} // namespace
} // namespace qor::test
