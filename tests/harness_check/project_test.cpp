/*
 * Tests the harness itself: how it runs child processes, measures and reports on them, and how it
 * keeps one test apart from the next. Children are fed and limited through run_options and judged
 * by the run_result that comes back. The last test builds two fixtures in turn, because the run,
 * the screen and the keys are state that outlives an object.
 */
#include "tests/harness/project.h"

#include "support/keys.h"
#include "support/screen.h"
#include "terrain/run.h"
#include "tests/harness/child_process.h"

#include <gtest/gtest-spi.h>

namespace qor::test {
namespace {

using harness = project_test;

TEST_F(harness, a_child_gets_its_keys_and_a_full_disk_spares_its_output) {
    const std::string keys(200'000, 'k');
    // 200,000 bytes are more than a pipe holds by default, so the keys must be fed while the
    // output is drained, or both sides would wait forever.
    const run_result result = run_child({"tee", "copy"}, {.keys = keys, .largest_file = 10});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, keys);
    EXPECT_THAT(result.err, testing::HasSubstr("copy"));
    EXPECT_EQ(read_file("copy").size(), 10U);
}

TEST_F(harness, a_child_that_dies_of_a_signal_fails_the_test) {
    EXPECT_NONFATAL_FAILURE(run_child({"sh", "-c", "kill -INT $$"}), "died of signal 2");
}

TEST_F(harness, the_memory_of_a_run_is_the_child_s_own) {
    // The test itself holds 128 MiB, filled so that the pages are in use; a peak below 32 MiB
    // shows that they are not charged to the child.
    const std::vector<char> held(128 << 20, 'x');
    const run_options measured{.measure_memory = true};
    EXPECT_LT(run_child({"true"}, measured).peak_memory, 32 << 20) << held.size();
    const run_result large =
        run_child({"dd", "if=/dev/zero", "of=/dev/null", "bs=64M", "count=1"}, measured);
    EXPECT_EQ(large.exit_code, 0);
    EXPECT_GT(large.peak_memory, 64 << 20);
    EXPECT_NONFATAL_FAILURE(run_child({"sh", "-c", "kill -INT $$"}, measured), "died of signal 2");
}

TEST_F(harness, an_earlier_status_is_not_taken_for_this_run) {
    write("err.log", "1");
    EXPECT_FALSE(succeeded(run_program("qornew", {"site"})));
}

TEST_F(harness, the_project_outlives_a_death_test) {
    EXPECT_EXIT(fatal_error("No luck"), testing::ExitedWithCode(1), "No luck");
    // The death test exits in a child process that shares this folder; its log must still be here
    // for the parent to read.
    EXPECT_EQ(read("err.log"), "-1\r\nNo luck\r\n");
    EXPECT_FALSE(stored_defaults().general.interactive);
}

struct another_test : scratch_test {
    void TestBody() override {}
};

TEST(harness_state, nothing_is_left_over_for_the_next_test) {
    {
        const another_test first;
        run.project_name = "first";
        start_screen();
        put_text(3, 1, "a\xC4\xDF", 0x1F);
        EXPECT_EQ(screen_row(3), " a─▀");
        EXPECT_EQ(screen_attribute(3, 1), 0x1F);
        // One of these three keys is read below; the other two must be gone when the second
        // fixture waits for a key.
        first.type_keys("\rab");
        EXPECT_TRUE(wait_for_key());
    }
    const another_test second;
    EXPECT_EQ(run.project_name, "");
    EXPECT_FALSE(screen_started());
    EXPECT_EQ(screen_row(3), "");
    EXPECT_FALSE(wait_for_key());
    second.type_keys("c");
    EXPECT_EQ(wait_for_key(), 'c');
}

} // namespace
} // namespace qor::test
