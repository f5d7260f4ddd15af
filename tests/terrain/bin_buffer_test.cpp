/*
 * Passes fields through one buffer that is flushed to a file and filled from it, and expects the
 * run to end with an error when a field or a fill would pass the buffer's end.
 */
#include "terrain/bin_buffer.h"

#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::ExitedWithCode;
using bin_buffer_test = project_test;

TEST_F(bin_buffer_test, fields_pass_through_a_file) {
    binary_file file{"record", file_mode::create};
    bin_buffer buffer;
    put_bin_double(buffer, 2.5);
    put_bin_long(buffer, -70000);
    flush_bin_buffer(buffer, file);
    put_bin_word(buffer, -2);
    put_bin_byte(buffer, 200);
    flush_bin_buffer(buffer, file);
    ASSERT_TRUE(file.flush() && file.seek(0));
    EXPECT_EQ(read_file("record"), bytes_of(2.5, -70000, std::int16_t{-2}, std::uint8_t{200}));

    // The file has 8 + 4 + 2 + 1 = 15 bytes, less than the 20 asked for; the 3 counts whole items,
    // not bytes.
    EXPECT_EQ(fill_bin_buffer(buffer, file, 5, 4), 3U);
    EXPECT_EQ(get_bin_double(buffer), 2.5);
    EXPECT_EQ(get_bin_long(buffer), -70000);
    EXPECT_EQ(get_bin_word(buffer), -2);
    EXPECT_EQ(get_bin_byte(buffer), 200);
}

TEST_F(bin_buffer_test, nothing_goes_beyond_its_end) {
    binary_file file;
    bin_buffer buffer;
    EXPECT_EQ(get_bin_bytes(buffer, 1020).size(), 1020U);
    // After 1020 bytes a double does not fit, but a long of 4 fills the buffer to 1024. The exit
    // happens in a child process, so the position here does not move.
    EXPECT_EXIT(put_bin_double(buffer, 1), ExitedWithCode(3), "Internal Database Error");
    put_bin_long(buffer, 1);
    EXPECT_EXIT(get_bin_byte(buffer), ExitedWithCode(3), "Internal Database Error");
    EXPECT_EXIT(fill_bin_buffer(buffer, file, 205, 5), ExitedWithCode(3),
                "Internal Database Error");
}

} // namespace
} // namespace qor::test
