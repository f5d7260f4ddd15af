#pragma once

// Signals at a chosen moment of a run: strace sends one as the program enters a system call
// (`run_options::tampering`).

#include "platform/text.h"
#include "tests/harness/child_process.h"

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
    options.tampering.push_back(
        formatted("%s:signal=%s:when=%d", moment.calls, moment.signal, moment.when));
    std::vector<std::string> command{program_path(program)};
    command.insert(command.end(), args.begin(), args.end());
    const run_result result = run_child(command, options);
    return result.signal != 0 ? 128 + result.signal : result.exit_code;
}

} // namespace qor::test
