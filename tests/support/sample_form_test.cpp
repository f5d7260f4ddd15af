/*
 * Runs the sample form as a program of its own, first with keys piped to its standard input, then
 * in a terminal 25 or 24 lines high. The piped tests judge the run by its message. The terminal
 * tests press keys, compare the rows shown, then read the exit code and the log or control file.
 * SetUp notes the terminal settings before the form starts and expect_shell_as_it_was compares
 * them, so that helper has to come after the program has ended.
 */
#include "tests/harness/project.h"
#include "tests/harness/terminal.h"
#include "tests/support/typing.h"

namespace qor::test {
namespace {

using testing::ElementsAre;

using piped_form_test = project_test;

TEST_F(piped_form_test, keys_from_standard_input_fill_the_form) {
    // Tab and newline go on to the next field, and typing replaces the old value, so 100.25
    // becomes -0.5. Down reaches the switch, the space turns ON to OFF and Ctrl-D ends the form.
    const run_result result = run_program(
        "sample_form", {"site"}, {.keys = "-0.5\t12\nROAD" + keys::down + " " + keys::ctrl_d});
    EXPECT_TRUE(succeeded(result));
    EXPECT_EQ(result.message, "-0.5 12 ROAD OFF");
    EXPECT_EQ((result.out + result.err).find('\x1b'), std::string::npos);
}

TEST_F(piped_form_test, input_that_ends_before_the_form_fails_the_run) {
    for (const char* typed : {"", "12\n"}) {
        EXPECT_TRUE(failed_with(run_program("sample_form", {"site"}, {.keys = typed}),
                                "No keyboard input."));
    }
}

/// The parameter is the terminal's height.
class terminal_form_test : public project_test, public testing::WithParamInterface<int> {
public:
    void SetUp() override {
        // The command's own text has $((6 * 7)) in it, so shell-42 on the screen can come only
        // from its output.
        window.start("stty -g >before; echo shell-$((6 * 7)); sample_form site");
        ASSERT_TRUE(window.shows("Skirts: < ON  >"));
    }

    void expect_shell_as_it_was() {
        EXPECT_TRUE(window.no_longer_shows("Skirts:"));
        EXPECT_TRUE(window.shows("shell-42"));
        window.start("stty -g >after");
        ASSERT_EQ(window.wait_for_exit(), 0);
        EXPECT_EQ(read_file("after"), read_file("before"));
    }

    terminal window{GetParam()};
};

TEST_P(terminal_form_test, every_field_is_edited_and_ctrl_d_keeps_the_values) {
    // Up from the first field wraps to the last, where Space switches Skirts off, and Down wraps
    // back to Base.
    window.press({"Up", "Space", "Down"});
    window.type("-0.5");
    window.press({"Tab", "1", "3", "BSpace", "2", "Enter"});
    window.type("ROAD");
    window.press({"Left", "Right", "BSpace", "BTab"});
    ASSERT_TRUE(window.shows(" Layer: ROA "));
    ASSERT_TRUE(window.shows("Skirts: < OFF >"));

    const std::vector<std::string> rows = window.rows();
    EXPECT_THAT(rows.at(11), testing::HasSubstr("  Base:     -0.5000"));
    EXPECT_THAT(rows.at(12), testing::HasSubstr("Ranges:  12"));
    EXPECT_THAT(rows.at(23), testing::HasSubstr("Skirts:")) << "the screen has not scrolled";

    window.press({"C-d"});
    EXPECT_EQ(window.wait_for_exit(), 0);
    EXPECT_THAT(lines_of(read("err.log")), ElementsAre("1", "-0.5 12 ROA OFF"));
    expect_shell_as_it_was();
}

TEST_P(terminal_form_test, a_message_restores_what_it_covered_and_escape_aborts) {
    const std::vector<std::string> before = window.rows();
    window.press({"IC"});
    ASSERT_TRUE(window.shows("A message over the form."));
    ASSERT_TRUE(window.no_longer_shows("Layer:"));
    window.press({"Space"});
    ASSERT_TRUE(window.no_longer_shows("A message"));
    ASSERT_TRUE(window.shows("Layer:"));
    EXPECT_EQ(window.rows(), before);

    window.press({"Escape"});
    ASSERT_TRUE(window.shows("User abort"));
    window.press({"Space"});
    EXPECT_EQ(window.wait_for_exit(), 1);
    EXPECT_THAT(lines_of(read("err.log")), ElementsAre("-1", "User abort"));
    expect_shell_as_it_was();
}

TEST_P(terminal_form_test, ctrl_c_leaves_the_shell_as_it_was_and_writes_the_control_file) {
    window.press({"C-c"});
    // The exit code is 0 here too; the abort shows in the -1 of the control file.
    EXPECT_EQ(window.wait_for_exit(), 0);
    EXPECT_TRUE(window.shows("Program aborted."));
    EXPECT_EQ(read_file(control_file()), "-1 \r\nUser aborted program\r\n");
    EXPECT_FALSE(has("err.log"));
    expect_shell_as_it_was();
}

// The form's last row is 23, counted from 0, which is the bottom line of a terminal of 24.
INSTANTIATE_TEST_SUITE_P(rows, terminal_form_test, testing::Values(25, 24),
                         testing::PrintToStringParamName());

} // namespace
} // namespace qor::test
