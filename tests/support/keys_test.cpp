/*
 * Feeds raw terminal input to the keyboard reader and checks the codes that come out, including
 * those of hot keys and the behaviour when the input runs out.
 */
#include "support/keys.h"

#include "tests/support/typing.h"

namespace qor::test {
namespace {

using keys_test = scratch_test;

TEST_F(keys_test, every_key_has_its_code) {
    const std::pair<std::string, int> cases[] = {
        {"a", 97},         {"\r", 13},        {"\x04", 4},      {"\x7f", 8},      {"\t", 151},
        {"\x1b[Z", 152},   {"\x1b[A", 128},   {"\x1b[B", 129},  {"\x1b[H", 130},  {"\x1b[F", 131},
        {"\x1b[5~", 132},  {"\x1b[6~", 133},  {"\x1b[D", 134},  {"\x1b[C", 135},  {"\x1bOP", 136},
        {"\x1b[15~", 140}, {"\x1b[21~", 145}, {"\x1b[2~", 211}, {"\x1b[3~", 212}, {"\x1by", 150},
        {"\x1b", 27},
    };
    // A lone escape byte gives 27, though the same byte also opens the longer sequences; here
    // nothing follows it.
    for (const auto& [sent, code] : cases) {
        type_keys(sent);
        EXPECT_EQ(read_key(), code) << testing::PrintToString(sent);
    }
}

TEST_F(keys_test, a_hot_key_delivers_the_low_byte_of_its_first_handler) {
    EXPECT_EQ(find_hot_key(scan_code::insert), nullptr);
    // 0x178 is cut to its low byte 0x78, which is x. The first handler stays, so the second
    // registration fails.
    EXPECT_TRUE(register_hot_key(scan_code::insert, [] { return 0x100 + 'x'; }));
    EXPECT_FALSE(register_hot_key(scan_code::insert, [] { return key_code{'y'}; }));
    EXPECT_TRUE(register_hot_key(scan_code::up, [] { return key_code{'z'}; }));

    type_keys(keys::insert + keys::up);
    EXPECT_EQ(read_key(), 'x');
    EXPECT_EQ(read_key(), key_up) << "a key with a code of its own keeps it";
}

TEST_F(keys_test, at_the_end_of_the_input_a_wait_returns_and_a_question_fails) {
    EXPECT_EQ(wait_for_key(), std::nullopt);
    // read_key ends the process, so it runs in a child of the test.
    EXPECT_EXIT(read_key(), testing::ExitedWithCode(1), "No keyboard input\\.");
}

} // namespace
} // namespace qor::test
