#include "platform/terminal.h"

#include "platform/console.h"
#include "platform/descriptor.h"
#include "platform/signals.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qor {
namespace {

// Wrapping is off on the alternate screen, or a character in the last cell would scroll it.
constexpr std::string_view enter_screen = "\033[?1049h\033[?7l";
constexpr std::string_view leave_screen = "\033[0m\033[?7h\033[?25h\033[?1049l";

constexpr long frame_nanoseconds = 33'000'000;
constexpr char ctrl_d = '\004';

/// What the program has asked for. It outlasts a suspension.
struct {
    const picture* shown = nullptr;
    std::optional<input_mode> input;
} wanted;

/// What has been done to the terminal. Changed only while the terminal's signals are held.
struct {
    bool prepared = false;
    int output = STDIN_FILENO;
    std::atomic<bool> in_key_mode = false;
    std::atomic<bool> on_alternate_screen = false;
    termios found{};
    int typed_ahead = 0; ///< bytes still unread that were typed before key mode began
    timer_t frame_timer{};
    std::atomic<bool> frame_due = false;
} terminal;

painter screen_painter;

struct {
    std::array<char, 64 * 1024> text{};
    std::atomic<std::size_t> length = 0;
} kept_back;

int frame_signal() {
    return SIGRTMIN;
}

sigset_t terminal_signals() {
    return signal_set(std::array{frame_signal(), SIGWINCH, SIGTSTP, SIGCONT});
}

void apply_key_mode() {
    termios mode = terminal.found;
    mode.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
    mode.c_iflag &= ~IXON;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

void set_key_mode(bool on) {
    if (on == terminal.in_key_mode) return;
    if (!on) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal.found);
        terminal.in_key_mode = false;
        terminal.typed_ahead = 0;
        return;
    }
    // A job in the background stops here, instead of taking the shell's mode for the one it found.
    ::tcdrain(STDIN_FILENO);
    if (::tcgetattr(STDIN_FILENO, &terminal.found) != 0) return;
    terminal.in_key_mode = true;
    apply_key_mode();
    ::ioctl(STDIN_FILENO, FIONREAD, &terminal.typed_ahead);
}

void set_alternate_screen(bool on) {
    if (on == terminal.on_alternate_screen) return;
    if (on) {
        terminal.on_alternate_screen = true;
        write_all(terminal.output, enter_screen);
        screen_painter.forget();
    } else {
        write_all(terminal.output, leave_screen);
        terminal.on_alternate_screen = false;
        write_all(terminal.output, {kept_back.text.data(), kept_back.length.exchange(0)});
    }
}

void paint() {
    if (!terminal.on_alternate_screen) return;
    winsize window{};
    ::ioctl(terminal.output, TIOCGWINSZ, &window);
    const int rows = window.ws_row > 0 ? window.ws_row : screen_rows;
    const int columns = window.ws_col > 0 ? window.ws_col : screen_columns;
    write_all(terminal.output, screen_painter.paint(*wanted.shown, rows, columns));
}

/// Makes the terminal what the program wants it to be.
void take_terminal() {
    const bool screen_is_up = wanted.shown != nullptr && wanted.input != input_mode::lines;
    set_key_mode(screen_is_up || wanted.input == input_mode::keys);
    set_alternate_screen(screen_is_up);
    paint();
}

void release_terminal() {
    set_alternate_screen(false);
    set_key_mode(false);
}

/// Stops the program as Ctrl-Z would have, and returns when it is resumed.
void suspend() {
    struct sigaction stop {};
    struct sigaction ours {};
    stop.sa_handler = SIG_DFL;
    ::sigaction(SIGTSTP, &stop, &ours);
    const sigset_t stop_signal = signal_set(std::array{SIGTSTP});
    ::raise(SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);
    ::sigprocmask(SIG_BLOCK, &stop_signal, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
}

void on_terminal_signal(int signal) {
    const int interrupted_errno = errno;
    if (signal == frame_signal()) {
        terminal.frame_due = false;
    } else if (signal == SIGTSTP) {
        release_terminal();
        suspend();
    } else {
        // After a stop that we could not catch, the shell has had the terminal.
        if (signal == SIGCONT && terminal.in_key_mode) apply_key_mode();
        screen_painter.forget();
    }
    take_terminal();
    errno = interrupted_errno;
}

/// Standard output may be redirected, so we draw through standard input, reopened if need be.
void open_output() {
    std::array<char, PATH_MAX> name{};
    if ((::fcntl(STDIN_FILENO, F_GETFL) & O_ACCMODE) == O_RDWR ||
        ::ttyname_r(STDIN_FILENO, name.data(), name.size()) != 0)
        return;
    const descriptor reopened{name.data(), O_WRONLY};
    terminal.output = ::fcntl(reopened.number(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
}

/// False when there is no terminal.
bool prepare_terminal() {
    if (!has_terminal()) return false;
    if (terminal.prepared) return true;
    terminal.prepared = true;
    open_output();
    for (const int signal : {frame_signal(), SIGWINCH, SIGTSTP, SIGCONT})
        set_signal_handler(signal, on_terminal_signal, terminal_signals());
    sigevent frame{};
    frame.sigev_notify = SIGEV_SIGNAL;
    frame.sigev_signo = frame_signal();
    ::timer_create(CLOCK_MONOTONIC, &frame, &terminal.frame_timer);
    return true;
}

} // namespace

void show_on_terminal(const picture& shown) {
    if (!prepare_terminal()) return;
    const signal_hold hold{terminal_signals()};
    wanted.shown = &shown;
    take_terminal();
}

void restore_terminal() {
    if (!terminal.prepared) return;
    const signal_hold hold{terminal_signals()};
    release_terminal();
    wanted = {};
}

void refresh_terminal_soon() {
    if (wanted.shown == nullptr || terminal.frame_due.exchange(true)) return;
    const itimerspec once{.it_value = {.tv_nsec = frame_nanoseconds}};
    ::timer_settime(terminal.frame_timer, 0, &once, nullptr);
}

void refresh_terminal() {
    const signal_hold hold{terminal_signals()};
    paint();
}

void ring_terminal_bell() {
    if (!prepare_terminal()) return;
    const signal_hold hold{terminal_signals()};
    write_all(terminal.output, "\a");
}

void print_beside_screen(int stream, std::string_view text) {
    if (wanted.shown == nullptr || ::isatty(stream) == 0) {
        write_all(stream, text);
        return;
    }
    const signal_hold hold{terminal_signals()};
    if (text.size() <= kept_back.text.size() - kept_back.length) {
        kept_back.length += text.copy(kept_back.text.data() + kept_back.length, text.size());
        return;
    }
    // No room is left, so the screen steps aside for a moment.
    set_alternate_screen(false);
    write_all(stream, text);
    take_terminal();
}

terminal_input::terminal_input(input_mode mode) {
    if (!prepare_terminal()) return;
    const signal_hold hold{terminal_signals()};
    wanted.input = mode;
    take_terminal();
}

terminal_input::~terminal_input() {
    if (!wanted.input) return;
    const signal_hold hold{terminal_signals()};
    wanted.input.reset();
    take_terminal();
}

std::optional<char> read_input_byte(int milliseconds) {
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN};
        const int ready = ::poll(&input, 1, milliseconds);
        if (ready == 0) return std::nullopt;
        char byte = 0;
        const ssize_t count = ready > 0 ? ::read(STDIN_FILENO, &byte, 1) : -1;
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) return std::nullopt;
        if (terminal.typed_ahead == 0) return byte;
        // In line mode the terminal driver has stored a Ctrl-D as a zero.
        --terminal.typed_ahead;
        return byte == '\0' ? ctrl_d : byte;
    }
}

} // namespace qor
