#pragma once

// The running program: its environment, its interruption and its end.

#include <optional>
#include <string>
#include <string_view>

namespace qor {

inline constexpr int exit_normal = 0;
inline constexpr int exit_failed = 1;
inline constexpr int exit_internal_error = 3;

/// The value of an environment variable, when it is set.
std::optional<std::string> environment(const char* name);

/// Ends the program. Open files are flushed as far as that works, scratch files are removed and
/// the terminal is left as it was found. Local objects are not destroyed.
[[noreturn]] void exit_program(int code);

/// Writes `text` and "\nAbnormal program termination\n" on the error output and ends with exit
/// code 3.
[[noreturn]] void abort_program(std::string_view text);

/// A broken invariant, or a file damaged in a way that has no message of its own: aborts with
/// "DTM Internal Database Error. File %s, Line %d\n", naming the caller.
[[noreturn]] void internal_error(const char* file = __builtin_FILE(), int line = __builtin_LINE());

/// Ends the run as failed. It is for the lower layers, which cannot know how this program reports
/// a failure: `failure_report` does it, or without one the message goes to the error output and
/// the exit code is 1.
[[noreturn]] void fail_run(std::string_view message);
inline void (*failure_report)(std::string_view message) = nullptr;

/// What Ctrl-C does. It is all laid down beforehand, since a signal handler may do very little.
struct interrupt_plan {
    std::string console_text;
    std::string file_path; ///< rewritten as a text file, when it can be opened
    std::string file_text;
    int exit_code = exit_normal;
    /// A run whose work is saved ends so whatever asks it to end: a termination or a hang-up
    /// carries out the plan too, instead of ending the program as failed.
    bool every_ending = false;
};

/// From now on the interrupt signal carries out `plan`, and with `every_ending` SIGTERM and
/// SIGHUP too. A hang-up that was ignored when the program started stays ignored.
void set_interrupt_plan(const interrupt_plan& plan);

/// Takes the screen down, removes the scratch files and carries out the plan. Safe in a signal.
[[noreturn]] void carry_out_interrupt_plan();

/// Holds back the signals that end a program until the end of the block, for a few steps that
/// must not be parted, such as renaming two files.
class interrupt_pause {
public:
    interrupt_pause();
    interrupt_pause(const interrupt_pause&) = delete;
    interrupt_pause& operator=(const interrupt_pause&) = delete;
    ~interrupt_pause();
};

} // namespace qor
