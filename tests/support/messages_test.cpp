/*
 * Checks how messages reach the user and the control file. Until start_screen has run,
 * message_window writes text and prompt to the console; afterwards it draws a window, and in both
 * cases it copies the text to stderr. Ways of ending the program run as exit tests in a child
 * process, and the parent then reads the control file left behind. The last tests cover file
 * operations and layer names, whose failures are reported on stderr.
 */
#include "support/messages.h"

#include "support/checked_io.h"
#include "support/layer_name.h"
#include "support/screen.h"
#include "tests/harness/printed.h"
#include "tests/harness/project.h"

#include <csignal>

namespace qor::test {
namespace {

using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::StartsWith;

class messages : public scratch_test {
public:
    messages() { std::filesystem::create_directories(control.parent_path()); }

    const std::filesystem::path control = control_file();
};

TEST_F(messages, go_to_the_console_before_the_screen_is_started) {
    type_keys("\tk");
    // The escape byte becomes a blank in both streams, so the sequence has no effect on a
    // terminal, and the copy on stderr also loses its inner line break. The prompt appears even
    // with key_prompt::hidden. Two keys are queued, so the third call has none to return.
    const auto [out, err] = printed_by([] {
        EXPECT_EQ(message_window("two\nlines\x1B[2J", key_prompt::hidden), key_tab);
        EXPECT_EQ(console_warning("steep"), 'k');
        EXPECT_EQ(message_window("unanswered", key_prompt::shown), std::nullopt);
    });
    EXPECT_EQ(out, "\ntwo\nlines [2J\nPress any key to continue... "
                   "\n\nWARNING: steep\nPress any key to continue ... "
                   "\nunanswered\nPress any key to continue... ");
    EXPECT_EQ(err, "two lines [2J\nunanswered\n");
}

TEST_F(messages, a_window_returns_the_character_and_restores_what_it_covered) {
    start_screen();
    fill_area(whole_screen, 0x17, '#');
    // The arrow key has no character of its own, so the second window returns 0.
    type_keys("q\x1B[A");
    const std::string endless(5000, 'x');
    const auto [out, err] = printed_by([&] {
        EXPECT_EQ(message_window("", key_prompt::shown), 'q');
        EXPECT_EQ(message_window(endless, key_prompt::hidden), 0);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "\n" + endless + "\n");
    for (int row = 0; row < screen_rows; ++row)
        EXPECT_EQ(screen_row(row), std::string(80, '#'));
}

// A row holds 78 characters: 160 need three rows, and of 9999 the 22 rows that fit on the screen
// show 1716. Exactly 78 still fill one row, but the window is already one row taller.
TEST_F(messages, a_window_grows_with_its_text) {
    const struct {
        std::size_t length;
        int top;
        int prompt_row;
        int bottom;
    } cases[] = {
        {0, 11, 13, 14}, {77, 11, 13, 14}, {78, 10, 12, 14}, {160, 10, 14, 15}, {9999, 0, 23, 24}};
    start_screen();
    for (const auto& [length, top, prompt_row, bottom] : cases) {
        SCOPED_TRACE(length);
        fill_area(whole_screen, 0x07);
        const std::string text(length, '#');
        draw_message(text, key_prompt::shown);
        EXPECT_THAT(screen_row(top), HasSubstr("═     Error Message Window      ═"));
        EXPECT_THAT(screen_row(prompt_row), StartsWith("│Press any key to continue ... "));
        EXPECT_THAT(screen_row(bottom), StartsWith("╘"));
        EXPECT_EQ(screen_attribute(top + 1, 1), 0x4E);
        EXPECT_EQ(screen_attribute(prompt_row, 1), 0x4F);

        std::size_t shown = 0;
        for (int row = top + 1; row < prompt_row; ++row)
            shown += std::ranges::count(screen_row(row), '#');
        EXPECT_EQ(shown, std::min<std::size_t>(length, 22 * 78));
    }
    draw_message("no prompt", key_prompt::hidden);
    EXPECT_EQ(screen_row(13), "│" + std::string(78, ' ') + "│");
}

// The box in its own window is still there after its key. In the bottom rows, not_at_all takes no
// key, so b is left for the second call, which clears both rows after it.
TEST_F(messages, the_error_box_stays_and_the_bottom_rows_are_cleared) {
    start_screen();
    type_keys("ab");
    EXPECT_EQ(error_box("boxed", box_wait::with_prompt, box_place::own_window), 'a');
    EXPECT_THAT(screen_row(12), StartsWith("│ boxed "));
    EXPECT_THAT(screen_row(14), StartsWith("│ Press any key to continue ... "));
    EXPECT_EQ(screen_attribute(10, 40), 0x47);
    EXPECT_EQ(screen_attribute(15, 0), 0x74);

    error_box("low", box_wait::not_at_all, box_place::bottom_rows);
    EXPECT_EQ(screen_row(22), "  low");
    EXPECT_EQ(error_box("low", box_wait::with_prompt, box_place::bottom_rows), 'b');
    EXPECT_EQ(screen_row(22) + screen_row(23), "");
}

TEST_F(messages, an_aborted_run_leaves_its_reason_in_the_control_file) {
    start_screen();
    EXPECT_EXIT(abort_run("1 ", "Out of memory."), ExitedWithCode(1), "^$");
    EXPECT_EQ(read_file(control), "1 \r\nOut of memory.");

    // Without its directory the control file cannot be written; the exit code stays 1, and stderr
    // now gets a complaint.
    std::filesystem::remove_all(control.parent_path());
    EXPECT_EXIT(abort_run("1 ", "Out of memory."), ExitedWithCode(1),
                R"(Unable to open file <\\acad\\qor\\points\\control> for writing\.)");
}

void interrupt() {
    // The handler must be in place before the signal is raised, since the default action of SIGINT
    // would kill the process instead of exiting with 0.
    install_ctrl_c();
    std::raise(SIGINT);
}

TEST_F(messages, ctrl_c_notes_the_abort_and_exits_with_0) {
    for (void (*end)() : {interrupt, +[] { on_ctrl_c(); }}) {
        // Longer than the new text, so a file overwritten without being emptied first would show a
        // rest.
        write_file(control, "what a longer run before this one has left");
        // Exit tests match stderr alone, hence the redirection of the output.
        EXPECT_EXIT(with_output_as_errors(end), ExitedWithCode(0), "^\nProgram aborted.\n$");
        EXPECT_EQ(read_file(control), "-1 \r\nUser aborted program\r\n");
    }
    std::filesystem::remove_all(control.parent_path());
    EXPECT_EXIT(interrupt(), ExitedWithCode(0), "^$");
}

TEST_F(messages, checked_file_operations_show_their_failures) {
    write_file("three", "abc");
    binary_file file{"three", file_mode::read};
    binary_file closed;
    binary_file full{"/dev/full", file_mode::append};
    std::array<std::byte, 2> bytes{};
    const auto [out, err] = printed_by([&] {
        EXPECT_TRUE(seek_checked(file, 1) && read_checked(file, bytes));
        EXPECT_FALSE(read_checked(file, bytes));
        EXPECT_FALSE(read_checked(closed, bytes));
        EXPECT_FALSE(seek_checked(file, -1));
        EXPECT_FALSE(write_checked(file, bytes));
        // A full device may fail the write at once or when the buffer is flushed on closing;
        // either way one message is expected.
        EXPECT_FALSE(write_checked(full, bytes) && close_checked(full));
    });
    EXPECT_THAT(lines_of(err),
                testing::ElementsAre("End of file reached.", "Error Reading from file.",
                                     "Error Reading from file.", "Error setting file position.",
                                     "Error Writing to file.", "Error Writing to file."));
}

TEST_F(messages, a_bad_layer_name_is_refused_and_named) {
    for (const char* name : {"TIN-FLT", "az$_09AZ", "\xC4"})
        EXPECT_TRUE(check_layer_name(name)) << name;
    // The at sign, the backquote and the two opening brackets lie right beside the letter ranges
    // in ASCII, so a bound off by one would let them in.
    for (const char* name : {"", "A B", "A.B", "A/", "A:", "@", "[", "`", "{", "\x7F"})
        EXPECT_FALSE(check_layer_name(name)) << name;

    layer_name layer;
    EXPECT_TRUE(accept_layer_name(layer = "drain", "range 4."));
    EXPECT_EQ(layer.str(), "DRAIN");
    // The name is already in capitals in the complaint, and its %S is printed as it stands, not
    // taken as a format.
    EXPECT_EQ(printed_by([&] { EXPECT_FALSE(accept_layer_name(layer = "a %s", "range 4.")); }).err,
              "Invalid layer name <A %S>, for range 4.\n");
}

} // namespace
} // namespace qor::test
