#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <unistd.h>

namespace qor::test {

struct printed_text {
    std::string out;
    std::string err;
};

/// What `action` writes on this process's standard output and error output.
template <class Action> printed_text printed_by(Action action) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    std::string err = testing::internal::GetCapturedStderr();
    return {testing::internal::GetCapturedStdout(), std::move(err)};
}

/// For EXPECT_EXIT, which sees only the error output.
template <class Action> void with_output_as_errors(Action action) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    action();
}

} // namespace qor::test
