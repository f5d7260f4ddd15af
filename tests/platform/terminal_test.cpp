/*
 * Drives the probe inside a real terminal, pressing keys and reading the visible rows as a user
 * would. The fixture records the terminal settings before the first program runs, and tests
 * compare them again after the program ends or is suspended. Tests wait for a known text before
 * they type or resize, because the probe runs alongside them. Files in the working folder carry
 * what the screen can't show, such as settings, exit codes and the signal to stop computing.
 */
#include "tests/harness/terminal.h"

#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The probe writes the bytes 0xB3 and 0xDB at the ends of the row; the terminal is to show them as
// these two characters.
std::string numbered_row(const std::string& number) {
    return "│row " + number + std::string(72, '.') + "█";
}

class real_terminal : public scratch_test {
protected:
    // The body already uses the screen, which works because members are initialised before it
    // runs. The settings saved in "found" are the baseline for the later comparisons.
    real_terminal() {
        std::filesystem::create_symlink(QOR_PROBE, "probe");
        run("ulimit -c 0; stty -g >found");
    }

    int run(std::string_view command) {
        screen.start(command);
        return screen.wait_for_exit();
    }

    // No numbered row may remain visible, and the settings must equal the baseline. The program
    // must have ended or been suspended, since the command here needs the shell.
    void expect_as_found() {
        EXPECT_THAT(screen.rows(), Not(Contains(HasSubstr("row 00"))));
        run("stty -g >left");
        EXPECT_EQ(read_file("left"), read_file("found"));
    }

    // One row short of the probe's 25, so row 24 is clipped until a test enlarges the window.
    terminal screen{24, 80};
};

TEST_F(real_terminal, a_small_window_clips_and_a_resize_redraws) {
    // With its output in a file, the probe must still draw on the terminal and write none of that
    // drawing to the file.
    screen.start("./probe show hold >redirected </dev/tty");
    ASSERT_TRUE(screen.shows(numbered_row("23")));
    EXPECT_EQ(screen.rows().at(0), numbered_row("00"));

    screen.resize(25, 80);
    ASSERT_TRUE(screen.shows(numbered_row("24")));
    EXPECT_EQ(screen.rows().at(0), numbered_row("00"));

    screen.press({"C-c"});
    EXPECT_EQ(screen.wait_for_exit(), 130);
    EXPECT_EQ(read_file("redirected"), "");
    expect_as_found();
}

TEST_F(real_terminal, keys_arrive_unechoed_and_console_text_outlasts_the_screen) {
    screen.start("./probe show report key key key key key key key");
    ASSERT_TRUE(screen.shows("row 23"));
    // M-1 and F12 give no key, so nine presses serve the seven key steps.
    screen.press({"Up", "Escape", "C-d", "M-1", "F12", "BTab", "Enter", "BSpace", "M-y"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_TRUE(screen.shows("\n<0/72><27/0><4/0><0/15><13/0><8/0><0/21>$"));
    expect_as_found();
}

TEST_F(real_terminal, keys_typed_ahead_are_kept) {
    screen.start("./probe prompt compute show key key key");
    ASSERT_TRUE(screen.shows("Your answer?"));
    screen.type("a\004z");
    // Waiting for the echo makes sure the keys came in before the screen is switched on. Ctrl-D is
    // not echoed, yet it must arrive later as <4/0>.
    ASSERT_TRUE(screen.shows("? az"));
    write_file("done", "");
    EXPECT_TRUE(screen.shows("<97/0><4/0><122/0>"));
}

TEST_F(real_terminal, a_console_prompt_takes_a_key_or_an_edited_line) {
    screen.start("./probe key show prompt line key");
    screen.type("k");
    ASSERT_TRUE(screen.shows("<107/0>Your answer?"));
    screen.type("nox\177\r");
    // The numbered rows return once the line is read, because the next step waits for a key on the
    // drawn screen.
    ASSERT_TRUE(screen.shows("row 23"));
    screen.type("k");
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_TRUE(screen.shows("Your answer? no\n[no]"));
    expect_as_found();
}

TEST_F(real_terminal, the_last_change_shows_during_a_computation_and_ctrl_c_ends_it) {
    screen.start("./probe plan scratch show show compute");
    // The text lands at column 10 among the dots of row 2, and must appear although the loop
    // behind it never reads a key.
    ASSERT_TRUE(screen.shows("...computing..."));
    EXPECT_TRUE(std::filesystem::exists("scratch"));
    screen.press({"C-c"});
    EXPECT_EQ(screen.wait_for_exit(), 7);
    EXPECT_TRUE(screen.shows("\nStopped.\n"));
    EXPECT_FALSE(std::filesystem::exists("scratch"));
    expect_as_found();
}

TEST_F(real_terminal, is_put_back_however_the_program_ends) {
    const std::pair<std::string, std::string> endings[] = {
        {"bell", ""},  {"hide hide", ""}, {"exit", ""}, {"fail", "first failure"},
        {"term", ""},  {"hup", ""},       {"quit", ""}, {"internal", "DTM Internal"},
        {"abort", ""},
    };
    for (const auto& [step, text] : endings) {
        SCOPED_TRACE(step);
        screen.start("./probe show key " + step);
        ASSERT_TRUE(screen.shows("row 23"));
        screen.type("k");
        screen.wait_for_exit();
        // The step is the end of the typed command line, so the console text must follow it
        // directly, with no trace of the screen between.
        EXPECT_TRUE(screen.shows(step + "\n<107/0>" + text));
        expect_as_found();
    }
}

TEST_F(real_terminal, a_crash_is_still_reported) {
    run("./probe scratch show crash 2>report; echo $? >code");
#ifdef __SANITIZE_ADDRESS__
    EXPECT_THAT(read_file("report"), HasSubstr("touch_forbidden_address"));
#else
    // 139 is 128 + 11, the shell's code for a segmentation fault: the cleanup must not hide the
    // signal.
    EXPECT_EQ(read_file("code"), "139\n");
#endif
    EXPECT_FALSE(std::filesystem::exists("scratch"));
    expect_as_found();
}

TEST_F(real_terminal, is_given_back_for_a_suspension_and_redrawn_after_it) {
    screen.start("./probe show key");
    ASSERT_TRUE(screen.shows("row 23"));
    screen.press({"C-z"});
    // The shell takes over when the job stops, so this returns although the probe has not ended.
    screen.wait_for_exit();
    expect_as_found();

    screen.start("fg");
    ASSERT_TRUE(screen.shows(numbered_row("23")));
    screen.type("k");
    EXPECT_EQ(screen.wait_for_exit(), 0);
    expect_as_found();
}

TEST_F(real_terminal, a_flood_of_console_text_loses_no_line) {
    // Console text is held back while the screen is shown. The rows checked below lie on both
    // sides of the point where that store overflows, so a line lost or split there would be
    // noticed.
    screen.start("./probe show flood key");
    ASSERT_TRUE(screen.shows(numbered_row("23")));
    screen.type("k");
    EXPECT_EQ(screen.wait_for_exit(), 0);
    // The flood overflows the 64 KB that are kept back, ten lines before its end.
    for (int line = 5950; line <= 5968; ++line)
        EXPECT_THAT(screen.rows(), Contains("line 0" + std::to_string(line)));
}

} // namespace
} // namespace qor::test
