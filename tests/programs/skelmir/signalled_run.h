#pragma once

// Signals at a chosen moment of a run: strace sends one as the program enters a system call.

#include "platform/text.h"
#include "tests/harness/child_process.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qor::test {

struct signal_moment {
    const char* signal; ///< such as "SIGINT"
    const char* calls;  ///< such as "rename,renameat,renameat2"
    int when;           ///< the first of them is 1
};

inline constexpr const char* renames = "rename,renameat,renameat2";

/// Runs a program of this build, in the current directory, and gives its exit code as a shell
/// gives it: 128 and the signal when one ended it.
inline int run_signalled(const std::string& program, const std::vector<std::string>& args,
                         const signal_moment& moment, run_options options = {}) {
    const std::filesystem::path ended = std::filesystem::current_path() / "exit code";
    std::vector<std::string> command{
        "sh",
        "-c",
        "\"$@\"; echo $? >'" + ended.string() + "'",
        "sh",
        "strace",
        "-f",
        "-qq",
        "-o",
        "/dev/null",
        "-e",
        std::string{"trace="} + moment.calls,
        "-e",
        formatted("inject=%s:signal=%s:when=%d", moment.calls, moment.signal, moment.when),
        program_path(program)};
    command.insert(command.end(), args.begin(), args.end());
    // The leak check refuses to work under a tracer.
    std::string& sanitizer = options.environment["ASAN_OPTIONS"];
    if (sanitizer.empty() && std::getenv("ASAN_OPTIONS")) sanitizer = std::getenv("ASAN_OPTIONS");
    sanitizer += ":detect_leaks=0";

    run_child(command, options);
    const int code = to_int(read_file(ended));
    std::filesystem::remove(ended);
    return code;
}

} // namespace qor::test
