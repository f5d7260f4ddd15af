/*
 * Tests the file layer: cached binary files, text with its line ends, drafts that replace a
 * target, and the printer port. The tests compare what an object reports while it is open with the
 * bytes on disk after it is closed, since a write may stay in the cache until then. Failures are
 * provoked with real means, such as a file size limit, /dev/full, pipes without a reader and files
 * cut short under an open reader. Names are relative, so every test works in the folder of its
 * fixture.
 */
#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "platform/printer.h"
#include "platform/scratch_file.h"
#include "platform/text_file.h"

#include "tests/harness/project.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace qor::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

using binary_files = scratch_test;
using text_files = scratch_test;
using draft_files = scratch_test;
using printer = scratch_test;

/// Several times what the cache holds.
constexpr std::size_t large = 5'000'000;

// The same size and seed give the same bytes, so a failing run can be repeated.
std::string noise(std::size_t size, unsigned seed) {
    std::minstd_rand random{seed};
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() >> 8);
    return bytes;
}

// Returns as many bytes as the read reports, fewer than asked for near the end and none beyond it.
// The question marks would show up if the file reported more than it delivered.
std::string read_at(binary_file& file, std::size_t position, std::size_t size) {
    std::string bytes(size, '?');
    EXPECT_TRUE(file.seek(position));
    bytes.resize(file.read(std::as_writable_bytes(std::span{bytes})));
    return bytes;
}

// Applies the same random steps to a file and to a string, and compares them after each one.
TEST_F(binary_files, behave_like_a_string_under_any_mix_of_runs_and_patches) {
    std::string model = noise(100'000, 1);
    write_file("data", model);
    binary_file file{"data", file_mode::update};
    std::minstd_rand random{2};
    for (unsigned step = 0; step < 9000; ++step) {
        // Every 50th step may take up to 90,000 bytes, the others at most 40, so that long runs
        // mix with small patches.
        const std::size_t size = 1 + random() % (step % 50 == 0 ? 90'000 : 40);
        // Every third step starts at the end of the file; the others may start up to 30,000 bytes
        // beyond it, which leaves a gap when they write.
        const std::size_t position =
            step % 3 == 0 ? model.size() : random() % std::min(model.size() + 30'000, large);
        if (random() % 2 == 0) {
            // The smaller of the two values is needed because substr throws beyond the end, where
            // the file is to deliver nothing.
            const std::string expected = model.substr(std::min(position, model.size()), size);
            ASSERT_TRUE(read_at(file, position, size) == expected) << "step " << step;
            continue;
        }
        const std::string bytes = noise(size, step);
        ASSERT_TRUE(file.seek(position) && write_characters(file, bytes));
        // Growing the string first fills a gap with zeros, and replace would throw at a position
        // beyond the end.
        model.resize(std::max(model.size(), position + size));
        model.replace(position, size, bytes);
        ASSERT_EQ(file.tell(), position + size);
        ASSERT_EQ(file.size(), model.size());
    }
    // Guards the test itself: a file that stayed small might never have left the cache.
    ASSERT_GT(model.size(), large / 2);
    ASSERT_TRUE(file.close());
    EXPECT_TRUE(read_file("data") == model);
}

TEST_F(binary_files, a_gap_reads_as_zeros_before_and_after_it_reaches_the_disk) {
    binary_file file{"data", file_mode::create};
    ASSERT_TRUE(write_characters(file, std::string(100'000, 'a')));
    ASSERT_TRUE(file.seek(large) && write_characters(file, "z"));
    const std::string expected = std::string(100'000, 'a') + std::string(large - 100'000, 0) + 'z';
    // Asks for more than the 5,000,001 bytes there are, so the length is checked along with the
    // content.
    EXPECT_TRUE(read_at(file, 0, 2 * large) == expected);
    ASSERT_TRUE(file.close());
    EXPECT_TRUE(read_file("data") == expected);
}

TEST_F(binary_files, each_mode_allows_only_its_own) {
    EXPECT_FALSE(binary_file("data", file_mode::read).is_open());
    EXPECT_FALSE(binary_file("data", file_mode::update).is_open());
    EXPECT_FALSE(binary_file("\\", file_mode::read).is_open());
    write_file("data", "ab");

    binary_file file{"DATA", file_mode::read};
    EXPECT_FALSE(write_characters(file, "x"));
    EXPECT_FALSE(file.seek(-1));
    std::int32_t too_long = 7;
    // Four bytes are wanted and two are there: the read fails and leaves the variable as it was.
    EXPECT_FALSE(read_value(file, too_long));
    EXPECT_EQ(too_long, 7);

    file = {"data", file_mode::append};
    // The seek succeeds, yet the bytes go to the end in this mode.
    EXPECT_TRUE(file.seek(0) && write_characters(file, "cd"));
    EXPECT_EQ(file.size(), 4);
    // Assigning an empty file closes the old one, which brings its bytes to the disk for the next
    // check.
    file = {};
    EXPECT_EQ(read_file("data"), "abcd");
    // With || each call is reached because the one before it returned false, so all four are
    // tested.
    EXPECT_FALSE(file.seek(0) || write_characters(file, "x") || file.flush() || file.close());

    EXPECT_TRUE(binary_file("data", file_mode::create).close());
    EXPECT_EQ(read_file("data"), "");
}

TEST_F(binary_files, a_full_disk_fails_every_later_write_but_no_read) {
    const std::string stored = noise(large, 1);
    write_file("data", stored);
    binary_file file{"data", file_mode::update};
    // These 7 bytes wait in the cache. The limit below has room for 3 of them, so they cannot be
    // written out whole while the large read needs the cache.
    ASSERT_TRUE(file.seek(large) && write_characters(file, "refused"));

    rlimit outer{};
    getrlimit(RLIMIT_FSIZE, &outer);
    const rlimit full{large + 3, outer.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const std::string seen = read_at(file, 0, 2 * large);
    // The limit is lifted before the next write, which must fail because the file remembers the
    // earlier failure.
    setrlimit(RLIMIT_FSIZE, &outer);

    EXPECT_TRUE(seen == stored + "refused");
    EXPECT_FALSE(file.seek(0) && write_characters(file, "x"));
    EXPECT_FALSE(file.close());
}

TEST_F(binary_files, devices_that_take_nothing_fail_and_never_hang) {
    fs::create_symlink("/dev/full", "full");
    for (const file_mode mode : {file_mode::update, file_mode::create, file_mode::append}) {
        binary_file file{"full", mode};
        ASSERT_TRUE(file.is_open());
        // The error may come up at the write or, if the byte was cached, at the close.
        EXPECT_FALSE(write_characters(file, "x") && file.close());
    }
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // A plain open for reading would wait here until somebody opened the pipe for writing.
    EXPECT_FALSE(binary_file("pipe", file_mode::read).is_open());
    binary_file pipe{"pipe", file_mode::create};
    EXPECT_FALSE(write_characters(pipe, "x") && pipe.close());
}

TEST_F(binary_files, a_copy_is_whole_and_spares_its_source) {
    const std::string bytes = noise(70'001, 1);
    write_file("data", bytes);
    binary_file source{"data", file_mode::read};
    // The copy must start at the first byte although the source stands at 9, and must put the
    // source back there.
    ASSERT_TRUE(source.seek(9) && copy_file(source, "copy"));
    EXPECT_EQ(source.tell(), 9);

    EXPECT_FALSE(copy_file("missing", "copy"));
    // Names match in any case, so this would copy the file onto itself; the bytes checked below
    // must survive it.
    EXPECT_FALSE(copy_file("copy", "COPY"));
    EXPECT_FALSE(copy_file("copy", "/dev/full"));
    EXPECT_TRUE(read_file("copy") == bytes);
}

// Leaves the file "text" behind, which some callers open again to read it in another way.
std::vector<std::string> lines_read_from(std::string_view bytes) {
    write_file("text", bytes);
    text_reader reader{"text"};
    std::vector<std::string> lines;
    for (std::string line; reader.read_line(line);)
        lines.push_back(line);
    EXPECT_FALSE(reader.failed());
    return lines;
}

TEST_F(text_files, are_written_with_cr_lf_and_read_with_any_line_end) {
    text_writer writer{"written"};
    ASSERT_TRUE(writer.write("a\n\nb") && writer.write("\n") && writer.close());
    EXPECT_EQ(read_file("written"), "a\r\n\r\nb\r\n");

    // CR LF is one line end, but LF CR is two. The byte 0x1A ends the text, and an unfinished line
    // before it still counts. An overlong line is cut at the limit and its rest dropped, so "next"
    // follows directly.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\r\n\nb\rc\nlast", {"a", "", "b", "c", "last"}},
        {"a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
        {"a\rb\r", {"a", "b"}},
        {"\r", {""}},
        {"\r\r", {"", ""}},
        {"a\r\x1a\nb", {"a"}},
        {"a\r\n\x1a" + std::string(20'000, '\n'), {"a"}},
        {"a\x1a\rb", {"a"}},
        {std::string(200'000, 'x') + "\rnext",
         {std::string(text_reader::longest_line, 'x'), "next"}},
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(lines_read_from(bytes), lines) << testing::PrintToString(bytes.substr(0, 20));
}

TEST_F(text_files, read_alike_wherever_the_buffer_ends) {
    for (const std::string_view end : {"\r\n", "\r", "\n"}) {
        // A line with CR LF is 5 bytes long, so shifts of 0 to 4 bring each of its bytes to the
        // end of a buffer in turn, also between CR and LF.
        for (std::size_t shift = 0; shift < 5; ++shift) {
            std::string text(shift, ' ');
            std::string with_lf = text;
            for (int line = 0; line < 4000; ++line) {
                text.append("abc").append(end);
                with_lf.append("abc\n");
            }
            std::vector<std::string> expected(4000, "abc");
            expected[0].insert(0, shift, ' ');
            EXPECT_EQ(lines_read_from(text), expected) << testing::PrintToString(end) << shift;

            text_reader reader{"text"};
            int words = 0;
            for (std::string word; reader.read_word(word); ++words)
                ASSERT_EQ(word, "abc");
            EXPECT_EQ(words, 4000);

            // Pieces keep the line end and give it as a single LF, whatever the file has.
            reader.rewind();
            std::string pieces;
            for (std::string piece; reader.read_piece(piece, 7);)
                pieces += piece;
            EXPECT_EQ(pieces, with_lf);
        }
    }
}

TEST_F(text_files, rewind_forgets_a_cr_that_ended_a_buffer) {
    // The first buffer ends with the CR of a CR LF, and the text begins with an LF of its own.
    const std::string text = "\n" + std::string(8190, 'x') + "\r\nnext\r";
    write_file("text", text);
    text_reader reader{"text"};
    std::string line;
    ASSERT_TRUE(reader.read_line(line) && line.empty());
    // If the CR at the end of the buffer were still remembered, the LF at the start would pass for
    // its second half and the first, empty line would be lost.
    reader.rewind();
    std::vector<std::string> lines;
    while (reader.read_line(line))
        lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("", std::string(8190, 'x'), "next"));
}

TEST_F(text_files, pass_over_a_byte_order_mark_at_their_very_start_alone) {
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_THAT(lines_read_from(mark), ElementsAre());
    EXPECT_THAT(lines_read_from(mark + "a\r\n" + mark + "b"), ElementsAre("a", mark + "b"));
    EXPECT_THAT(lines_read_from(mark + "\ra\rb\r"), ElementsAre("", "a", "b"));
    EXPECT_THAT(lines_read_from(" " + mark + "a"), ElementsAre(" " + mark + "a"));
    // Two of the three bytes are not a mark and stay in the text.
    EXPECT_THAT(lines_read_from("\xEF\xBB"), ElementsAre("\xEF\xBB"));
    // Past the first buffer the text reads as it would without the mark.
    std::string long_text = std::string(20'000, 'x') + "\r\nnext";
    EXPECT_EQ(lines_read_from(mark + long_text), lines_read_from(long_text));

    write_file("text", mark + "one two\r\n");
    text_reader reader{"text"};
    std::string word;
    EXPECT_TRUE(reader.read_word(word) && word == "one");
    // The mark must be passed over again after going back, or the piece of 3 would consist of it.
    reader.rewind();
    EXPECT_TRUE(reader.read_piece(word, 3) && word == "one");
}

TEST_F(text_files, words_pieces_and_lines_share_one_position) {
    write_file("text", " one\ttwo three\r\nfour\r\n");
    text_reader reader{"text"};
    std::string text;
    EXPECT_TRUE(reader.read_word(text) && text == "one");
    // The tab that ended the word was left in place and counts as the first of the 4 characters.
    EXPECT_TRUE(reader.read_piece(text, 4) && text == "\ttwo");
    // A piece ends with its line, however much more was asked for.
    EXPECT_TRUE(reader.read_piece(text, 80) && text == " three\n");
    EXPECT_TRUE(reader.read_word(text) && text == "four");
    EXPECT_FALSE(reader.read_word(text));
    reader.rewind();
    EXPECT_TRUE(reader.read_line(text) && text == " one\ttwo three");
}

TEST_F(text_files, a_file_that_cannot_be_read_to_its_end_says_so) {
    write_file("text", std::string(50'000, '\n'));
    text_reader reader{"text"};
    // The reader was opened at 50,000 bytes. The loop ends as it would at a normal end, and
    // failed() alone tells that the text is incomplete.
    fs::resize_file("text", 10'000);
    for (std::string line; reader.read_line(line);)
        continue;
    EXPECT_TRUE(reader.failed());
}

TEST_F(draft_files, replace_their_target_whole_or_vanish) {
    write_file("TARGET", "old");
    fs::permissions("TARGET", fs::perms::owner_read | fs::perms::group_read);
    write_file("target$new", "left by a killed run");
    {
        const draft_file draft{"target"};
        // The file left by the earlier run must not pass for this draft, to which nothing has been
        // written yet.
        EXPECT_FALSE(draft.keep());
        write_file(draft.path(), "abandoned");
    }
    EXPECT_FALSE(fs::exists("target$new"));
    EXPECT_EQ(read_file("TARGET"), "old");

    const draft_file draft{"target"};
    const draft_file missing{"other"};
    write_file(draft.path(), "new");
    // The second draft was never written, so it is the one returned, and the first must not
    // replace its target either.
    EXPECT_EQ(keep_together(draft, missing), &missing);
    EXPECT_EQ(read_file("TARGET"), "old");
    // The failed attempt leaves the draft usable. The new file takes over the name and the
    // permissions of the one it replaces.
    EXPECT_TRUE(draft.keep());
    EXPECT_EQ(read_file("TARGET"), "new");
    EXPECT_EQ(fs::status("TARGET").permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(draft_files, a_failed_run_gives_back_their_room_while_they_are_open) {
    const draft_file draft{"target"};
    write_file(draft.path(), std::string(100'000, 'x'));
    const int still_open = ::open(draft.path().c_str(), O_RDONLY);
    ASSERT_GE(still_open, 0);
    // Removing a file does not free its room while a descriptor is open, so the draft must also be
    // cut to nothing, which fstat can still see.
    scratch_file::discard_all();
    EXPECT_FALSE(fs::exists(draft.path()));
    struct stat left {};
    ASSERT_EQ(::fstat(still_open, &left), 0);
    EXPECT_EQ(left.st_size, 0);
    ::close(still_open);
}

TEST_F(printer, is_ready_when_it_opens_for_appending) {
    EXPECT_EQ(read_printer_status(), printer_status::not_found);
    EXPECT_FALSE(open_printer().is_open());
    ASSERT_EQ(mkfifo("port", 0600), 0);
    setenv("QOR_PRINTER", "port", 1);
    EXPECT_EQ(read_printer_status(), printer_status::off_line);

    // Without O_NONBLOCK this open would wait for a writer. With a reader in place the port can be
    // opened for appending.
    const int paper = open("port", O_RDONLY | O_NONBLOCK);
    EXPECT_EQ(read_printer_status(), printer_status::ready);
    text_writer page = open_printer();
    EXPECT_TRUE(page.write("ink\n") && page.flush());
    char printed[8]{};
    EXPECT_EQ(read(paper, printed, sizeof printed), 5);
    EXPECT_STREQ(printed, "ink\r\n");

    // With the reader gone the pipe takes nothing more, which shows at the write or at the close.
    close(paper);
    EXPECT_FALSE(page.write("lost\n") && page.close());
}

} // namespace
} // namespace qor::test
