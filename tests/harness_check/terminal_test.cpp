/*
 * Drives commands in a terminal of a given size and looks at what they show, what they receive as
 * keys and how they exit. Each test starts a command, waits for a text where timing matters, and
 * collects the exit status before it reads the files left behind.
 */
#include "tests/harness/terminal.h"

#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::Contains;
using harness_terminal = scratch_test;

TEST_F(harness_terminal, runs_the_programs_of_this_build_in_the_world_of_the_test) {
    terminal screen{24, 100};
    screen.start("qornew");
    EXPECT_EQ(screen.wait_for_exit(), 1);
    screen.start("qornew site > here; stty size; printf '\\342\\224\\200\\n';");
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_EQ(read_file("here"), project_folder().string() + '\n');
    EXPECT_THAT(screen.rows(), testing::IsSupersetOf({"24 100", "─"}));

    screen.resize(30, 90);
    screen.start("stty size");
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_THAT(screen.rows(), Contains("30 90"));
}

TEST_F(harness_terminal, a_lone_escape_arrives_alone_also_when_the_reader_is_late) {
    terminal screen;
    // The quotes inside the word vanish in the shell, so "ready" can match the output but not the
    // command as typed. Each dd takes a single read, which shows whether Escape and Up arrive
    // apart.
    screen.start("stty raw; echo re''ady; sleep 0.5; dd count=1 of=first; dd count=1 of=second");
    ASSERT_TRUE(screen.shows("ready"));
    screen.press({"Escape", "Up"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_EQ(read_file("first"), "\033");
    EXPECT_EQ(read_file("second"), "\033[A");
}

TEST_F(harness_terminal, tells_of_a_command_that_a_signal_ended) {
    terminal screen;
    screen.start("cat -n");
    screen.type("line\r");
    ASSERT_TRUE(screen.shows("1  line"));
    screen.press({"C-c"});
    // A shell reports 128 plus the signal number, here 128 + 2 for SIGINT.
    EXPECT_EQ(screen.wait_for_exit(), 130);
}

} // namespace
} // namespace qor::test
