/*
 * Feeds typed keys to the line readers and checks the text kept, the echo and the line ends.
 */
#include "terrain/line_readers.h"

#include "tests/harness/project.h"

namespace qor::test {
namespace {

using line_readers_test = scratch_test;

TEST_F(line_readers_test, each_reader_keeps_its_own_characters) {
    // The lines end in \n, \r and \r\n; the arrow key's sequence must vanish whole, or its A would
    // join the word.
    type_keys("-1a.2 Z\n-1a.2 Z\r-1a.2 Z\x1b[A\r\n");
    EXPECT_EQ(read_real_text(), "-1.2");
    EXPECT_EQ(read_int_text(), "-12");
    EXPECT_EQ(read_word_text(), "aZ");
}

TEST_F(line_readers_test, what_is_refused_or_taken_back_is_rubbed_out_but_never_the_prompt) {
    type_keys("\b12.\b3\n");
    testing::internal::CaptureStdout();
    const std::string line = read_int_text();
    // The leading backspace echoes nothing; the refused point and the deleted 2 are each rubbed
    // out.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "12.\b \b\b \b3\n");
    EXPECT_EQ(line, "13");
}

TEST_F(line_readers_test, a_line_ends_with_its_eightieth_character) {
    type_keys(std::string(80, '7') + "89\n");
    EXPECT_EQ(read_int_text(), std::string(80, '7'));
    EXPECT_EQ(read_int_text(), "89");
}

} // namespace
} // namespace qor::test
