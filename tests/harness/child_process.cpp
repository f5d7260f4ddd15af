/*
 * Starts a program with its input, output and errors redirected, gathers what it writes and judges
 * how it ended. `run_child` leads: it prepares the descriptors, puts the measuring program and
 * then strace in front of the command as asked, spawns it, drains both pipes and only then waits
 * for the exit status. Failures of the harness itself throw, while a bad end of the child is
 * reported as a test failure. `calls_in` later turns a log written by strace into numbered calls.
 */
#include "tests/harness/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace qor::test {
namespace {

using clock = std::chrono::steady_clock;

// Reads `errno`, so the system call must be the last thing done before this, best within the
// argument itself.
void require(bool done, const char* what) {
    if (!done) throw std::system_error{errno, std::generic_category(), what};
}

/// A child inherits the limit, and learns of it as of a full disk: by a write that fails.
class file_size_limit {
public:
    explicit file_size_limit(std::optional<long> largest)
        : outer_handler_{std::signal(SIGXFSZ, SIG_IGN)} {
        // Read even when no limit is asked for, since the destructor puts `outer_` back in any
        // case.
        getrlimit(RLIMIT_FSIZE, &outer_);
        if (!largest) return;
        // Only the soft limit is lowered. A lowered hard limit could not be raised again without
        // privileges. Until the destructor runs, this process is bound by the limit too.
        const rlimit lowered{static_cast<rlim_t>(*largest), outer_.rlim_max};
        require(setrlimit(RLIMIT_FSIZE, &lowered) == 0, "setrlimit");
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;
    ~file_size_limit() {
        setrlimit(RLIMIT_FSIZE, &outer_);
        std::signal(SIGXFSZ, outer_handler_);
    }

private:
    void (*outer_handler_)(int);
    rlimit outer_{};
};

std::vector<std::string> child_environment(std::map<std::string, std::string> variables) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        const std::size_t equals = text.find('=');
        // `emplace` keeps a value that is already there, so the variables of the caller win over
        // the inherited ones.
        variables.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    // Appended at the end, so that this exit code overrides one set earlier in the same variable;
    // a variable that is not set is created.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        variables[name] += ":exitcode=" + std::to_string(exit_sanitizer);

    std::vector<std::string> entries;
    for (const auto& [name, value] : variables)
        entries.push_back(name + '=' + value);
    return entries;
}

// The pointers lead into `texts`, which must outlive them unchanged. The null at the end is how
// `posix_spawnp` finds the end of the list.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// `streams` become the child's descriptors 0, 1 and 2 (and 3, when it is not -1), and are closed
/// here.
pid_t spawn(std::vector<std::string>& command, const run_options& options,
            const std::array<int, 4>& streams) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open across exec, while originals marked close-on-exec vanish
    // in the child.
    for (int i = 0; i < 4; ++i)
        if (streams[i] >= 0) posix_spawn_file_actions_adddup2(&actions, streams[i], i);

    // Tests that run in the background of a shell have inherited some signals as ignored.
    sigset_t signals;
    sigfillset(&signals);
    // SIGXFSZ must remain ignored as `file_size_limit` left it; reset to its default, it would
    // kill the child at the limit.
    sigdelset(&signals, SIGXFSZ);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> variables = child_environment(options.environment);
    // Must be in place before the spawn, as the child takes over the limits of this process at
    // that moment.
    const file_size_limit limit{options.largest_file};
    pid_t child = 0;
    const int error = posix_spawnp(&child, command[0].c_str(), &actions, &attributes,
                                   pointers_to(command).data(), pointers_to(variables).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Closed even if the spawn failed. As long as this process held a writing end open,
    // `collect_output` would never see the end of that pipe.
    for (const int stream : streams)
        if (stream >= 0) close(stream);
    // `posix_spawnp` returns its error instead of setting `errno`, so `require` would not do here.
    if (error != 0) throw std::system_error{error, std::generic_category(), command[0]};
    return child;
}

/// Reads both pipes to their end and closes them. False when patience ran out first.
bool collect_output(int out, int err, run_result& result) {
    // Both pipes are watched together: a child blocked on one full pipe would never finish the
    // other. `poll` skips negative descriptors, so -1 marks a pipe that has ended.
    std::array<pollfd, 2> pipes{{{out, POLLIN, 0}, {err, POLLIN, 0}}};
    const auto deadline = clock::now() + patience;
    const auto ended = [&] { return pipes[0].fd < 0 && pipes[1].fd < 0; };
    while (!ended() && clock::now() < deadline) {
        // Wakes at least once a second, so that the deadline is noticed even when the child is
        // silent.
        if (poll(pipes.data(), pipes.size(), 1000) <= 0) continue;
        for (pollfd& pipe : pipes) {
            if (pipe.revents == 0) continue;
            std::array<char, 4096> buffer;
            const ssize_t count = read(pipe.fd, buffer.data(), buffer.size());
            if (count > 0) (pipe.fd == out ? result.out : result.err).append(buffer.data(), count);
            // A count of 0 is the end of the pipe; after an error the pipe stays in the list and
            // is tried again.
            if (count == 0) pipe.fd = -1;
        }
    }
    close(out);
    close(err);
    return ended();
}

/// What `measured_run` wrote, and the descriptor closed.
long measured_peak(int report) {
    std::array<char, 32> digits{};
    // Reads from offset 0 explicitly, since the child's descriptor shares its file position with
    // this one and writing has moved it.
    const ssize_t count = pread(report, digits.data(), digits.size() - 1, 0);
    close(report);
    long peak = 0;
    if (count <= 0 || std::from_chars(digits.data(), digits.data() + count, peak).ec != std::errc{})
        ADD_FAILURE() << "the memory of the run was not measured";
    return peak;
}

/// What `killed_at_rename`, `interrupted_at_rename` or `killed_at_removal` asks for, as the
/// tracer's tampering. The tracer counts each kind of call apart: renames and removals cannot
/// share one count.
std::optional<std::string> single_signal_of(const run_options& options) {
    const auto at = [](const std::string& calls, const char* signal, int nth) {
        return calls + ":signal=" + signal + ":when=" + std::to_string(nth);
    };
    const std::string renames = "rename,renameat,renameat2";
    // At most one of the three takes effect, in this order. With `killed_at_rename` 2 the result
    // is "rename,renameat,renameat2:signal=SIGKILL:when=2".
    if (options.killed_at_rename) return at(renames, "SIGKILL", *options.killed_at_rename);
    if (options.interrupted_at_rename) return at(renames, "SIGINT", *options.interrupted_at_rename);
    if (options.killed_at_removal)
        return at("unlink,unlinkat", "SIGKILL", *options.killed_at_removal);
    return std::nullopt;
}

/// strace and its options, for a run that tampers with system calls or writes them out; or
/// nothing.
std::vector<std::string> tracer_for(const run_options& options) {
    std::vector<std::string> injections = options.tampering;
    if (const std::optional<std::string> single = single_signal_of(options))
        injections.push_back(*single);
    if (injections.empty() && !options.call_log) return {};

    std::vector<std::string> tracer{"strace", "-f", "-qq"};
    if (options.call_log) {
        // A log takes in all system calls, with the paths behind descriptors (-y) and strings cut
        // at 80 characters.
        tracer.insert(tracer.end(), {"-y", "-s", "80", "-o", options.call_log->native()});
    } else {
        // The calls tampered with are all that need tracing. A seccomp filter would trace fewer,
        // but strace then sends no signal.
        std::string traced;
        for (const std::string& injection : injections)
            traced += (traced.empty() ? "" : ",") + injection.substr(0, injection.find(':'));
        tracer.insert(tracer.end(), {"-o", "/dev/null", "-e", "trace=" + traced});
    }
    for (const std::string& injection : injections)
        tracer.insert(tracer.end(), {"-e", "inject=" + injection});
    return tracer;
}

bool was_sent(int signal, const std::vector<std::string>& tampering) {
    // Gives the name without its prefix, such as "KILL", and null for a number that is no signal.
    const char* const name = sigabbrev_np(signal);
    return name != nullptr && std::ranges::any_of(tampering, [&](const std::string& injection) {
               return injection.find(std::string{":signal=SIG"} + name) != std::string::npos;
           });
}

} // namespace

std::filesystem::path make_temporary_folder() {
    std::string name = std::filesystem::temp_directory_path() / "qorXXXXXX";
    // `mkdtemp` replaces the six X in place, so `name` holds the real folder afterwards.
    require(mkdtemp(name.data()) != nullptr, "mkdtemp");
    // Resolves symbolic links, so that the path equals what a program reports as its current
    // folder.
    return std::filesystem::canonical(name);
}

std::vector<system_call> calls_in(const std::string& log) {
    std::vector<system_call> calls;
    std::map<std::string, int> counts;
    for (const std::string& line : lines_of(log)) {
        // "1234 openat(...) = 3", but not "1234 --- SIGCHLD ..." or "1234 <... read resumed>".
        const std::size_t name_at = line.find_first_not_of("0123456789 ");
        const std::size_t name_end = line.find('(', name_at);
        if (name_at == std::string::npos || name_end == std::string::npos) continue;
        const std::string name = line.substr(name_at, name_end - name_at);
        // Drops signal lines and resumed calls that happen to contain a parenthesis. A call split
        // in two therefore counts once, where it began.
        if (!std::ranges::all_of(name, [](char c) { return std::isalnum(c) || c == '_'; }))
            continue;
        // Counts over the whole log, with the calls of all its processes together.
        calls.push_back({name, ++counts[name], line});
    }
    return calls;
}

int open_input(std::string_view bytes) {
    const int input = memfd_create("keys", MFD_CLOEXEC);
    require(input >= 0, "memfd_create");
    // `pwrite` leaves the file position at 0, so the child reads from the first byte.
    require(bytes.empty() || pwrite(input, bytes.data(), bytes.size(), 0) == std::ssize(bytes),
            "pwrite");
    return input;
}

run_result run_child(std::vector<std::string> command, const run_options& options) {
    const int input = open_input(options.keys);
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    require(pipe2(out.data(), O_CLOEXEC) == 0 && pipe2(err.data(), O_CLOEXEC) == 0, "pipe2");
    int report = -1;
    if (options.measure_memory) {
        report = open_input("");
        command.insert(command.begin(), QOR_MEASURED_RUN);
    }
    run_options spawned = options;
    if (const std::vector<std::string> tracer = tracer_for(options); !tracer.empty()) {
        // Put in front last, so strace runs the measuring program, which in turn runs the command.
        command.insert(command.begin(), tracer.begin(), tracer.end());
        // The leak check refuses to work under a tracer, and a killed run has no end to check.
        std::string& sanitizer = spawned.environment["ASAN_OPTIONS"];
        // Naming the variable above has created it, and `child_environment` no longer fills in an
        // inherited value for a name that exists. Hence the value is copied here by hand.
        if (sanitizer.empty() && std::getenv("ASAN_OPTIONS"))
            sanitizer = std::getenv("ASAN_OPTIONS");
        sanitizer += ":detect_leaks=0";
    }
    const pid_t child =
        spawn(command, spawned, {input, out[1], err[1], report < 0 ? -1 : dup(report)});

    run_result result;
    // Before `waitpid`, because a child that blocks on a full pipe would never exit.
    const bool ended = collect_output(out[0], err[0], result);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    require(waitpid(child, &status, 0) == child, "waitpid");
    // Like a shell, adds 128 to the signal: SIGKILL, which is 9, gives 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (report >= 0) result.peak_memory = measured_peak(report);
    result.killed = single_signal_of(options) && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Looks only at `tampering`. A program that dies of the SIGINT from `interrupted_at_rename`
    // instead of handling it thus fails the test below.
    if (WIFSIGNALED(status) && was_sent(WTERMSIG(status), options.tampering))
        result.signal = WTERMSIG(status);

    // The hang comes first, since the SIGKILL sent above would otherwise look like a death by
    // signal.
    if (!ended)
        ADD_FAILURE() << command[0] << " did not end: " << result;
    else if (WIFSIGNALED(status) && !result.killed && result.signal == 0)
        ADD_FAILURE() << command[0] << " died of signal " << WTERMSIG(status) << ": " << result;
    else if (result.exit_code == exit_sanitizer)
        ADD_FAILURE() << command[0] << " drew a sanitizer report:\n" << result.err;
    return result;
}

} // namespace qor::test
