/*
 * Drives a bash shell inside a private tmux server and reads its screen, its title and the state
 * of its processes. Every action goes through `tmux`, which runs one client command against a
 * socket in the terminal's own folder. Since the shell works at its own pace, results are awaited
 * by polling in `eventually`. `start` notes the current prompt title before it types, and
 * `wait_for_exit` waits for a different one, so the two are called in that order.
 */
#include "tests/harness/terminal.h"

#include "tests/harness/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace qor::test {
namespace {

using namespace std::chrono_literals;

// Without a status line the shell gets all the rows asked for. An escape time of 0 keeps tmux from
// holding back Esc, and a pane that remains can still be read after its shell has ended.
constexpr std::string_view tmux_settings = "set -g status off\n"
                                           "set -s escape-time 0\n"
                                           "set -g remain-on-exit on\n"
                                           "set -g default-terminal screen\n";

// Each prompt puts its number and the last exit code into the terminal's title. That travels with
// the output, so when the title is seen everything before it has been drawn.
constexpr std::string_view shell_settings = R"(PS1='$ \e]2;prompt \# $?\a'
unset HISTFILE PROMPT_COMMAND
set +H
)";

// Asks at least once, then after pauses of 2, 4, 8 and so on up to 100 ms. The deadline is looked
// at only after a failed try, so a condition that comes true during the last pause still counts.
bool eventually(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (auto pause = 2ms; !holds(); pause = std::min(2 * pause, 100ms)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

// The bar marks where each row begins, so leading blanks and empty rows can be seen in a message.
std::string framed(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += "\n|" + row;
    return text;
}

// Reads the screen anew at each try and keeps the last one for the message. Each row gets as many
// blanks as `text` ends in: for "$ " that is one, so a bare prompt "$" is found.
testing::AssertionResult wait_for_text(terminal& screen, std::string_view text, bool wanted) {
    std::string seen;
    const bool came_true = eventually([&] {
        seen.clear();
        // A text may end in blanks that `rows` has taken off.
        for (const std::string& row : screen.rows())
            seen += row + std::string(text.size() - (text.find_last_not_of(' ') + 1), ' ') + '\n';
        return (seen.find(text) != std::string::npos) == wanted;
    });
    return testing::AssertionResult{came_true} << "the screen is:" << framed(lines_of(seen));
}

// The defaults stand for a process that is gone: `status_of` leaves them when there is nothing to
// read.
struct process_status {
    char state = 'X';
    std::string foreground; ///< the process that has its terminal
};

process_status status_of(const std::string& process) {
    std::string line;
    std::getline(std::ifstream{"/proc/" + process + "/stat"}, line);
    // The program's name stands in parentheses and may hold blanks or a ')' itself, so the fields
    // are counted from behind the last one. From "12 (a) b) S 1 12 12 34816 57" come the state S
    // and the foreground 57.
    std::istringstream fields{line.substr(line.rfind(')') + 1)};
    process_status status;
    std::string skipped;
    fields >> status.state >> skipped >> skipped >> skipped >> skipped >> status.foreground;
    return status;
}

/// The program's side of the terminal, opened only to look at it.
class device {
public:
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test.
    explicit device(const std::string& path)
        : descriptor_{open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)} {}
    // The destructor closes the descriptor, so a copy would close it a second time.
    device(const device&) = delete;
    device& operator=(const device&) = delete;
    ~device() { close(descriptor_); }

    bool has_unread_input() const {
        // With a timeout of 0 this returns at once, and polling takes no byte away from the
        // program.
        pollfd input{descriptor_, POLLIN, 0};
        return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
    }

    bool has_size(int rows, int columns) const {
        // Stays zero when the call fails, which then counts as a different size.
        winsize size{};
        ioctl(descriptor_, TIOCGWINSZ, &size);
        return size.ws_row == rows && size.ws_col == columns;
    }

private:
    int descriptor_;
};

} // namespace

terminal::terminal(int rows, int columns) : folder_{make_temporary_folder()} {
    const char* outer_path = std::getenv("PATH");
    // This build's programs come first, so they win over installed ones of the same name.
    const std::string path = program_path("").string() + ':' + (outer_path ? outer_path : "/bin");
    write_file(folder_ / "tmux.conf", tmux_settings);
    write_file(folder_ / "bashrc", shell_settings);
    // In POSIX mode an interactive bash reads its settings from the file named by ENV, so both
    // files must be written before this.
    tmux({"-f", folder_ / "tmux.conf", "new-session", "-d", "-y", std::to_string(rows), "-x",
          std::to_string(columns), "env", "PATH=" + path, "LC_ALL=C.UTF-8",
          "ENV=" + (folder_ / "bashrc").string(), "bash", "--posix", "--noediting"});
    // `last_prompt_` is still empty, so the first prompt ends the wait and shows that the shell is
    // ready for input.
    wait_for_exit();
}

terminal::~terminal() {
    // What still runs must be gone before the test's folders are removed.
    const std::string foreground = status_of(pane("pane_pid")).foreground;
    tmux({"kill-server"});
    eventually([&] {
        const char state = status_of(foreground).state;
        return foreground.empty() || state == 'X' || state == 'Z';
    });
    // Takes the error instead of an exception, which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void terminal::start(std::string_view command) {
    // Must be read before typing: a quick command could otherwise have set its title already, and
    // the wait would be for one more prompt.
    last_prompt_ = pane("pane_title");
    type(std::string{command} + '\r');
}

// A title such as "prompt 3 0" holds the prompt's number and the exit code. The number sets it
// apart from the title before, even when both commands gave the same code.
int terminal::wait_for_exit() {
    std::string title;
    const bool ended = eventually([&] {
        title = pane("pane_title");
        return title.starts_with("prompt ") && title != last_prompt_;
    });
    if (!ended) {
        ADD_FAILURE() << "the command did not end; the screen is:" << framed(rows());
        return -1;
    }
    // The last blank is included, and `stoi` skips it.
    const int code = std::stoi(title.substr(title.rfind(' ')));
    if (code == exit_sanitizer) ADD_FAILURE() << "a sanitizer report:" << framed(rows());
    return code;
}

void terminal::type(std::string_view text) {
    // As numbers, so that tmux reads no meaning into them, and in pieces that fit a command.
    constexpr std::size_t piece = 500;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        std::vector<std::string> command{"send-keys", "-H"};
        // Unsigned, since a byte above 127 could otherwise become a negative number and print as
        // more than two hex digits; the two bytes of "é" go out as c3 and a9.
        for (const unsigned char byte : text.substr(at, piece))
            command.push_back((std::ostringstream{} << std::hex << int{byte}).str());
        tmux(command);
    }
}

void terminal::press(std::initializer_list<std::string_view> keys) {
    // Each key is a command of its own, so that the wait after Escape falls before the next key;
    // otherwise the program could read both as one sequence.
    for (const std::string_view key : keys) {
        tmux({"send-keys", std::string{key}});
        if (key == "Escape") let_escape_lapse();
    }
}

testing::AssertionResult terminal::shows(std::string_view text) {
    return wait_for_text(*this, text, true);
}

testing::AssertionResult terminal::no_longer_shows(std::string_view text) {
    return wait_for_text(*this, text, false);
}

std::vector<std::string> terminal::rows() {
    return lines_of(tmux({"capture-pane", "-p"}));
}

// The new size may reach the program's side later than the command returns, so the device itself
// is asked until it reports it.
void terminal::resize(int rows, int columns) {
    tmux({"resize-window", "-y", std::to_string(rows), "-x", std::to_string(columns)});
    const device line{pane("pane_tty")};
    EXPECT_TRUE(eventually([&] { return line.has_size(rows, columns); }));
}

std::string terminal::tmux(std::vector<std::string> command) const {
    // The socket of its own keeps this server apart from one the user runs, and the empty TMUX
    // below keeps tmux from taking the test for a nested session.
    command.insert(command.begin(), {"tmux", "-u", "-S", folder_ / "socket"});
    const run_result result = run_child(command, {.environment = {{"TMUX", ""}}});
    if (result.exit_code != 0) throw std::runtime_error{"tmux: " + result.err};
    return result.out;
}

std::string terminal::pane(std::string_view variable) const {
    const std::string line = tmux({"display-message", "-p", "#{" + std::string{variable} + '}'});
    return line.substr(0, line.find('\n'));
}

// A program takes Esc for a key when nothing follows within 50 ms. On a busy machine a pause alone
// proves nothing: the program must have read the byte before it, and have had its turn after it.
void terminal::let_escape_lapse() const {
    const device line{pane("pane_tty")};
    const std::string shell = pane("pane_pid");
    // The foreground process is looked up at each try, as the shell may have handed the terminal
    // to another one in the meantime.
    const auto is_waiting = [&] {
        return !line.has_unread_input() && status_of(status_of(shell).foreground).state != 'R';
    };
    EXPECT_TRUE(eventually(is_waiting));
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(eventually(is_waiting));
}

} // namespace qor::test
