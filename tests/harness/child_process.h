#pragma once

// Running another program, without a shell, for the rest of the harness.

#include "tests/harness/project.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

/// How long anything is waited for. Only a failing test ever takes so long.
inline constexpr std::chrono::seconds patience{90};

/// What a program exits with after a sanitizer report; by default that would pass for a failed run.
inline constexpr int exit_sanitizer = 86;

/// A new, empty folder among the temporary files.
std::filesystem::path make_temporary_folder();

/// A descriptor from which `bytes` can be read, and then nothing more. The caller closes it.
int open_input(std::string_view bytes);

/// A system call of a run: the how-manieth of its name it is, from 1, and strace's line for it.
struct system_call {
    std::string name;
    int number = 0;
    std::string line;
};

/// The calls of a log that `run_options::call_log` asked for.
std::vector<system_call> calls_in(const std::string& log);

/// Runs `command`, whose first word is looked for on the path, and gives its exit code and output.
/// A signal, a sanitizer report or a hang fails the test.
run_result run_child(std::vector<std::string> command, const run_options& options = {});

} // namespace qor::test
