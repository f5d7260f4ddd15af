/*
 * Runs the probe program as a child process and judges it from outside, by its exit code, its
 * output and the files it leaves. Most tests pass a list of steps to a helper that goes through a
 * shell; the steps share one process, so their order is part of the test. One test runs the child
 * under a system call tracer, and the last one checks the free memory limit in the test process
 * itself.
 */
#include "platform/memory.h"

#include "tests/harness/child_process.h"

#include <cstdlib>

namespace qor::test {
namespace {

using testing::MatchesRegex;

class process : public scratch_test {
protected:
    /// Through a shell, which turns a signal into an exit code and can close a stream.
    static run_result probe(const std::string& steps, const run_options& options = {}) {
        // After sh -c, the first argument behind the script becomes $0, here the probe. The steps
        // stay unquoted so that they split into words and may hold redirections. The final exit
        // keeps the shell alive to turn a signal into 128 plus its number: SIGTERM, 15, gives 143.
        return run_child({"sh", "-c", "ulimit -c 0; \"$0\" " + steps + "; exit $?", QOR_PROBE},
                         options);
    }
};

TEST_F(process, without_a_terminal_nothing_is_drawn_and_nothing_waits) {
    const run_result result = probe("show bell report hold key key line hide", {.keys = "\033[A"});
    EXPECT_EQ(result.exit_code, 0);
    // The one arrow key serves the first read; the second key and the line then find the end of
    // the input.
    EXPECT_EQ(result.out, "<0/72><end>[end]\n");
    EXPECT_EQ(result.err, "A warning\n");
}

TEST_F(process, every_ending_removes_the_scratch_files) {
    const std::pair<std::string, int> endings[] = {
        {"", 0},        {"exit", 5},   {"fail", 1},  {"internal", 3}, {"exhaust", 1},
        {"pause", 130}, {"term", 143}, {"hup", 129}, {"quit", 131},   {"abort", 134},
    };
    for (const auto& [step, exit_code] : endings) {
        EXPECT_EQ(probe("scratch " + step).exit_code, exit_code) << step;
        EXPECT_FALSE(std::filesystem::exists("scratch")) << step;
    }
}

TEST_F(process, an_ignored_hang_up_stays_ignored) {
    // nohup starts the probe with SIGHUP ignored. Were a handler installed regardless, the code
    // would be 129 and the exit step would not be reached.
    EXPECT_EQ(run_child({"nohup", QOR_PROBE, "hup", "exit"}).exit_code, 5);
}

TEST_F(process, an_internal_error_names_its_caller_and_flushes_open_files) {
    EXPECT_THAT(
        probe("write internal").err,
        MatchesRegex("DTM Internal Database Error. File [./]*tests/platform/probe/main.cpp, "
                     "Line [0-9]+\n\nAbnormal program termination\n"));
    EXPECT_EQ(read_file("data"), "written, and cached");
}

TEST_F(process, a_report_that_fails_is_not_tried_again) {
    const run_result result = probe("reporter fail");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "report: first failure");
    // The second failure goes to the error stream instead of back to the reporter, which would
    // otherwise call itself without end.
    EXPECT_EQ(result.err, "second failure\n");
}

TEST_F(process, running_out_of_memory_gives_the_message_of_the_scope) {
    EXPECT_EQ(probe("reporter exhaust").out, "report: No room for the probe");
}

TEST_F(process, an_interrupt_waits_for_the_pause_and_then_follows_the_plan) {
    const run_result result = probe("plan scratch pause exit");
    // The code is the plan's 7 and not the 5 of the exit step, so the program ended as soon as the
    // pause did.
    EXPECT_EQ(result.exit_code, 7);
    EXPECT_EQ(result.out, "both steps\nStopped.\n");
    // The plan's line feeds reach the file as CR LF.
    EXPECT_EQ(read_file(drive('c') / "control"), "-1 \r\nstopped\r\n");
    EXPECT_FALSE(std::filesystem::exists("scratch"));
}

// A rename reaches the disk with the folder that records it, so a kept file survives a power cut.
TEST_F(process, a_forced_keep_syncs_the_folder_after_the_rename) {
    // The leak check refuses to work under a tracer.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    const run_result traced =
        run_child({"strace", "-qq", "-o", "trace", "-e",
                   "trace=rename,renameat,renameat2,openat,fsync", QOR_PROBE, "keep"},
                  {.environment = {{"ASAN_OPTIONS",
                                    std::string{sanitizer ? sanitizer : ""} + ":detect_leaks=0"}}});
    ASSERT_EQ(traced.exit_code, 0) << traced;
    EXPECT_EQ(read_file("kept"), "kept");
    const std::vector<std::string> calls = lines_of(read_file("trace"));
    const auto renamed = std::ranges::find_if(calls, [](const std::string& call) {
        return call.find("kept$new") != std::string::npos && call.starts_with("rename");
    });
    // Must stop the test here, as the loop below starts one past the found call.
    ASSERT_NE(renamed, calls.end());
    std::string folder;
    bool synced = false;
    // Only a folder opened after the rename counts. A call ending in "= 3" sets folder to "3", and
    // a later "fsync(3)" then proves the sync.
    for (auto call = renamed + 1; call != calls.end(); ++call) {
        if (call->starts_with("openat(") && call->find("O_DIRECTORY") != std::string::npos)
            folder = call->substr(call->rfind("= ") + 2);
        if (!folder.empty() && call->starts_with("fsync(" + folder + ")")) synced = true;
    }
    EXPECT_TRUE(synced) << read_file("trace");
}

TEST_F(process, a_data_file_never_stands_in_for_a_closed_stream) {
    // A newly opened file gets the lowest free descriptor, so with the standard streams closed the
    // data file could become one of them, and the prompt or the warning would land in it.
    EXPECT_EQ(probe("write prompt key report <&- >&- 2>&-").exit_code, 0);
    EXPECT_EQ(read_file("data"), "written, and cached");
}

TEST_F(process, free_memory_is_what_the_environment_says_now) {
    // The cast comes before the shift because 1 << 40 does not fit a 32-bit int.
    EXPECT_TRUE(block_available(std::int64_t{1} << 40));
    setenv("QOR_FREE_MEMORY", "70000", 1);
    // The limit is inclusive: 70000 bytes fit, 70001 do not.
    EXPECT_TRUE(block_available(70000));
    EXPECT_FALSE(block_available(70001));
    setenv("QOR_FREE_MEMORY", "0", 1);
    EXPECT_FALSE(block_available(1));
}

} // namespace
} // namespace qor::test
