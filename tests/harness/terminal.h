#pragma once

// A real terminal, tmux, in which a test types and reads as a user would.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

/// A shell in a terminal of its own, with the test's environment and current directory and this
/// build's programs on its path.
class terminal {
public:
    explicit terminal(int rows = 25, int columns = 80);
    terminal(const terminal&) = delete;
    terminal& operator=(const terminal&) = delete;
    ~terminal();

    /// Types a command line into the shell, where it is echoed behind the prompt "$ ".
    void start(std::string_view command);
    /// Waits for that command to end and returns its exit code. The test fails when it does not.
    /// All that the command wrote is on the screen by then.
    int wait_for_exit();

    /// Types characters as they stand.
    void type(std::string_view text);
    /// Presses keys by their tmux names: "Enter", "Escape", "Up", "BTab", "F2", "C-d", "Space".
    void press(std::initializer_list<std::string_view> keys);

    /// ASSERT_TRUE(terminal.shows(text)): waits until the text is on the screen, or gone from it.
    testing::AssertionResult shows(std::string_view text);
    testing::AssertionResult no_longer_shows(std::string_view text);

    /// The rows of the screen now, without trailing blanks.
    std::vector<std::string> rows();
    void resize(int rows, int columns);

private:
    std::string tmux(std::vector<std::string> command) const;
    std::string pane(std::string_view variable) const;
    void let_escape_lapse() const;

    std::filesystem::path folder_;
    std::string last_prompt_;
};

} // namespace qor::test
