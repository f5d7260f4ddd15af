/*
 * Feeds raw terminal bytes to the keyboard decoder and compares the keys that come out with an
 * expected text. The fixture's helper queues one input and reads until no key is left, so a test
 * sees leftover or missing keys as well as wrong ones. The last test mixes key and line reads,
 * where the order of the calls decides which bytes each one gets.
 */
#include "platform/keyboard.h"

#include "tests/harness/project.h"

namespace qor::test {
namespace {

class keyboard : public scratch_test {
protected:
    /// The keys in `input`: characters as they stand, scan codes in angle brackets.
    std::string keys_in(std::string_view input) const {
        type_keys(input);
        std::string keys;
        while (const std::optional<key_press> key = read_key_press())
            keys += key->character != 0 ? std::string{key->character}
                                        : '<' + std::to_string(static_cast<int>(key->scan)) + '>';
        return keys;
    }
};

// A CR LF pair is one Enter, while a CR or LF alone is one too, so the six bytes ending in x give
// four. ESC O starts an arrow when A follows, but at the end of the input it is a key of its own,
// <24>.
TEST_F(keyboard, decodes_the_sequences_of_each_terminal) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a~\t\004\177\b", "a~\t\004\b\b"},
        {"\r\n\n\r\rx", "\r\r\r\rx"},
        {"\033[A\033[B\033[C\033[D", "<72><80><77><75>"},
        {"\033OA\033OB\033OC\033OD", "<72><80><77><75>"},
        {"\033[H\033OH\033[1~\033[F\033OF\033[4~", "<71><71><71><79><79><79>"},
        {"\033[2~\033[3~\033[5~\033[6~\033[Z", "<82><83><73><81><15>"},
        {"\033OP\033OQ\033OR\033OS\033[15~", "<59><60><61><62><63>"},
        {"\033[[A\033[[B\033[[C\033[[D\033[[E", "<59><60><61><62><63>"},
        {"\033[17~\033[18~\033[19~\033[20~\033[21~", "<64><65><66><67><68>"},
        {"\033y\033Y\033a\033m\033O", "<21><21><30><50><24>"},
    };
    for (const auto& [input, keys] : cases)
        EXPECT_EQ(keys_in(input), keys);
}

TEST_F(keyboard, a_lone_escape_does_not_eat_the_next_key) {
    EXPECT_EQ(keys_in("\033\033\r\033\004\033 \033\033[A\033"),
              "\033\033\r\033\004\033 \033<72>\033");
}

// The sequence cut short by \r loses its own bytes but not the \r, and the one cut short by the
// end of the input gives nothing.
TEST_F(keyboard, what_is_no_key_is_swallowed_whole) {
    EXPECT_EQ(keys_in("aé€b\033[24~c\033[1;5Cd\033[" + std::string(500, '1') + "~e\033[1\r\033["),
              "abcde\r");
}

TEST_F(keyboard, keys_and_lines_come_from_one_input) {
    type_keys("\033\tone\r\n\nklast");
    EXPECT_EQ(read_key_press().value().character, '\033');
    EXPECT_EQ(read_console_line(), "\tone");
    EXPECT_EQ(read_console_line(), "");
    EXPECT_EQ(read_key_press().value().character, 'k');
    EXPECT_EQ(read_console_line(), "last");
    EXPECT_EQ(read_console_line(), std::nullopt);
}

} // namespace
} // namespace qor::test
