#pragma once

// A scratch world for a test: drives, a data directory and one project, removed afterwards.

#include "support/defaults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

class terminal;

/// A file's bytes as they stand; the test fails when it cannot be read or written.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view bytes);

/// The lines of a text, without their CR LF or LF.
std::vector<std::string> lines_of(std::string_view text);

/// The little-endian number at `offset`, for checking a layout against offsets written by hand.
template <class Number> Number number_at(std::string_view bytes, std::size_t offset) {
    Number value{};
    bytes.substr(offset, sizeof value).copy(reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

/// The bytes of some numbers, one after the other.
template <class... Numbers> std::string bytes_of(Numbers... numbers) {
    std::string bytes;
    bytes.reserve((sizeof numbers + ...));
    (bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
    return bytes;
}

/// The bytes with `patch` written over those at `offset`.
inline std::string patched(std::string bytes, std::size_t offset, std::string_view patch) {
    return bytes.replace(offset, patch.size(), patch);
}

struct run_options {
    std::string keys;                               ///< standard input, which then ends
    std::map<std::string, std::string> environment; ///< added to the test's own
    std::optional<long> largest_file;               ///< writes beyond it fail, as on a full disk
    bool measure_memory = false;                    ///< fills `run_result::peak_memory`
    /// Kills the program with SIGKILL as it calls its nth rename, under strace; the kill is then
    /// no fault of the test. `run_result::killed` tells whether the run got so far.
    std::optional<int> killed_at_rename;
    /// Sends SIGINT, as Ctrl-C does, as the program calls its nth rename, under strace.
    std::optional<int> interrupted_at_rename;
    /// Kills it as at a rename, at its nth removal of a file.
    std::optional<int> killed_at_removal;
    /// Tampers with system calls under strace, each as its `-e inject=` takes it:
    /// "write:error=ENOSPC:when=3" fails the third write, "close:signal=SIGTERM:when=2" sends
    /// SIGTERM at the second close. Calls are counted by name, from the program's first on. A
    /// signal sent so may end the run with no fault of the test; `run_result::signal` tells.
    std::vector<std::string> tampering;
    /// Writes every system call of the run there under strace, one a line and in order.
    std::optional<std::filesystem::path> call_log;
};

/// Disks that fill up at places spread over the writing of a file of `whole` bytes, from `least`
/// on, the last one at its final byte: the values for `run_options::largest_file`.
std::vector<long> full_disks(long least, long whole);

/// A machine on which a program pages at almost every step.
inline const run_options little_memory{.environment = {{"QOR_FREE_MEMORY", "70000"}}};

struct run_result {
    int exit_code = 0;
    std::string out;
    std::string err;
    std::string status;   ///< the first line of the project's err.log; empty when none was written
    std::string message;  ///< the rest of it, with "\n" between lines and none at the end
    long peak_memory = 0; ///< the most bytes that the program held at once, when measured
    bool killed = false;  ///< by `run_options::killed_at_rename` or `killed_at_removal`
    int signal = 0;       ///< that `run_options::tampering` sent and that ended the run
};
std::ostream& operator<<(std::ostream& stream, const run_result& result);

/// EXPECT_TRUE(succeeded(result)): exit code 0 and status 1.
testing::AssertionResult succeeded(const run_result& result);
/// Exit code 1, status -1 and a message that holds `text`.
testing::AssertionResult failed_with(const run_result& result, std::string_view text);
/// Exit code 3 and the internal-error line.
testing::AssertionResult ended_with_internal_error(const run_result& result);

/// Where a program of this build lies.
std::filesystem::path program_path(std::string_view name);

/// Has an empty drive C and an empty current directory, and points this process at them: of the
/// suite's environment variables only QOR_DRIVES is set, and standard input is at its end.
class scratch_test : public testing::Test {
public:
    scratch_test();
    ~scratch_test() override;

    /// The folder of a drive, and of the project "site" on drive C, which may not exist yet.
    std::filesystem::path drive(char letter) const;
    std::filesystem::path project_folder() const;
    /// The control file in which an abort is noted, while a normal end leaves it alone.
    std::filesystem::path control_file() const;

    /// Runs a program of this build. A signal, a sanitizer report or a hang fails the test.
    run_result run_program(std::string_view name, const std::vector<std::string>& args,
                           const run_options& options = {}) const;

    /// Makes `keys` this process's standard input, for tests that call the library itself.
    void type_keys(std::string_view keys) const;

private:
    std::filesystem::path root_;
    std::filesystem::path outer_directory_;
};

/// Also has the project "site", as `qornew site /B` leaves it, and `run` set up for its surface
/// "north".
class project_test : public scratch_test {
public:
    project_test();
    ~project_test() override;

    /// Files of the project, by name.
    std::filesystem::path file(std::string_view name) const;
    bool has(std::string_view name) const;
    std::string read(std::string_view name) const;
    void write(std::string_view name, std::string_view bytes) const;
    /// The names of all its files, sorted.
    std::vector<std::string> files() const;

    /// Writes "earlier" into each of `outputs` and into err.log; then `run` fails with `text` and
    /// leaves every file but err.log as it was.
    void expect_harmless_failure(const std::vector<std::string>& outputs,
                                 const std::function<run_result()>& run,
                                 std::string_view text) const;

    /// Presses Ctrl-C where `user`'s run waits now, once it has saved its work: the run ends as the
    /// key would have ended it, with exit code 0 and err.log "1", and leaves the control file
    /// alone.
    void expect_ctrl_c_to_end_normally(terminal& user) const;

    /// Changes the project's defaults: `change` gets all nine blocks as they are in the file.
    void change_defaults(const std::function<void(project_defaults&)>& change) const;
    project_defaults stored_defaults() const;
};

/// A row of this process's own video memory, as UTF-8 without trailing blanks.
std::string screen_row(int row);
/// The attribute of one of its cells.
int screen_attribute(int row, int column);

} // namespace qor::test
