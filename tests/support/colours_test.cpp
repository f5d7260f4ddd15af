/*
 * Checks how the screen colours travel between the shared screen_colours block and a file of 256
 * bytes. The main tests load a file, save the block again and compare the bytes, so reading and
 * writing are tested together. Which directory holds the file depends on the ACAD variable.
 */
#include "support/colours.h"

#include "support/directories.h"
#include "tests/harness/project.h"

#include <cstdlib>

namespace qor::test {
namespace {

class colours : public scratch_test {
public:
    colours() { std::filesystem::create_directory(file.parent_path()); }

    const std::filesystem::path file = drive('c') / "qor/qorsys.cfg";
};

TEST_F(colours, a_missing_or_short_file_gives_the_defaults) {
    std::string expected;
    for (const int word : {0x30, 0x3F, 0x30, 0x70, 0x3F, 0x4E, 0x4F, 0x4E, 0x70, 0x4F, 0, 0x17,
                           0x1F, 0x1F, 0x70, 0x1F})
        expected += bytes_of(static_cast<std::uint16_t>(word));
    // The sixteen words give 32 bytes; the other 224 are zero.
    expected.resize(256);

    load_screen_config();
    ASSERT_TRUE(write_screen_config());
    EXPECT_EQ(read_file(file), expected);

    // One byte short of 256, which must count as no file at all.
    write_file(file, std::string(255, '\x11'));
    // Cleared so that the defaults must come from this load and not from the one before.
    screen_colours = {};
    load_screen_config();
    ASSERT_TRUE(write_screen_config());
    EXPECT_EQ(read_file(file), expected);

    mono_colours();
    default_screen_config();
    const colour_block& c = screen_colours;
    EXPECT_THAT((std::array{c.window, c.title, c.edit, c.message, c.message_title, c.unused[0]}),
                testing::ElementsAre(0x70, 0x7F, 0x70, 0x7F, 0x7F, 0x77));
}

TEST_F(colours, each_word_of_the_file_has_its_element) {
    std::string bytes;
    // 150 words are 300 bytes, so the last 44 must be ignored on loading and be gone after saving.
    for (std::uint16_t word = 0; word < 150; ++word)
        bytes += bytes_of(word);
    write_file(file, bytes);

    load_screen_config();
    const colour_block& c = screen_colours;
    EXPECT_THAT((std::array{c.window, c.title, c.frame, c.edit, c.value, c.message, c.message_title,
                            c.message_frame, c.message_edit, c.message_prompt, c.beep_switch}),
                testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    ASSERT_TRUE(write_screen_config());
    EXPECT_EQ(read_file(file), bytes.substr(0, 256));
}

TEST_F(colours, the_file_lies_in_the_drawing_programs_directory) {
    EXPECT_EQ(acad_dir(), "\\qor\\");
    setenv("ACAD", "C:\\ACAD", 1);
    EXPECT_EQ(acad_dir(), "C:\\ACAD\\");
    // Saving does not create the directory, so it fails until acad exists.
    EXPECT_FALSE(write_screen_config());
    std::filesystem::create_directory(drive('c') / "acad");
    EXPECT_TRUE(write_screen_config());
    EXPECT_EQ(read_file(drive('c') / "acad/qorsys.cfg").size(), 256U);
}

} // namespace
} // namespace qor::test
