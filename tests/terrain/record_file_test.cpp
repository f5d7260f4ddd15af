/*
 * Tests files made of a header followed by records, each of which starts with its own length and a
 * type. The tests write the raw bytes, open them with open_recfile, and compare what the calls
 * return and what the file holds afterwards. The header keeps the end of the file and the place of
 * the last record written, and the file is read back after close_recfile, so that it is complete
 * on disk. The last test covers the shorter version header, which has no such places.
 */
#include "terrain/record_file.h"

#include "terrain/data_files.h"
#include "tests/harness/project.h"
#include "tests/harness/record_layout.h"

#include <algorithm>
#include <ctime>

namespace qor::test {
namespace {

using namespace record_layout;
using testing::ExitedWithCode;
using word = std::uint16_t;

// A header with the creation time 7 and the modification time 8, values that a new time from the
// clock would visibly replace. The last two numbers are the end of the file and the last record
// written.
const std::string stored_header =
    bytes_of(word{start::size}, word{0}, word{11}, word{10}, 7, 8, 0, start::size, 0);

/// A record of this length behind its frame of a length and a type.
std::string record_of(word length, char filling) {
    // The length includes the 4 bytes of the frame, so a record of 56 has 52 bytes of filling. A
    // length below 4 would make the subtraction wrap.
    return bytes_of(length, word{0}) + std::string(length - 2 * sizeof(word), filling);
}

// The span refers to the string's own storage, so write_record can change the string through it,
// and the string has to outlive the call.
std::span<std::byte> as_record(std::string& bytes) {
    return std::as_writable_bytes(std::span{bytes});
}

struct record_file_test : project_test {
    record_file records;

    bool open(std::string_view bytes, file_mode mode = file_mode::update) {
        write("records", bytes);
        return open_recfile(records, {get_fname("", "records"), mode});
    }
};

TEST_F(record_file_test, an_empty_file_gets_a_header) {
    const auto before = std::time(nullptr);
    ASSERT_TRUE(open(""));
    EXPECT_EQ(record_position(records), start::size);
    close_recfile(records);

    const int created = number_at<int>(read("records"), create_time);
    EXPECT_GE(created, before);
    // A new file carries the same creation and modification time. Its end lies right behind the
    // header, and no record has been written.
    EXPECT_EQ(read("records"), bytes_of(word{start::size}, word{0}, word{11}, word{10}, created,
                                        created, 0, start::size, 0));
}

TEST_F(record_file_test, a_file_without_a_whole_header_is_refused_and_left_alone) {
    // The first is one byte too short, while the second is long enough but holds no valid header.
    // Neither may be overwritten by a new one.
    for (const std::string& bytes :
         {stored_header.substr(0, start::size - 1), std::string(300, '\0')}) {
        EXPECT_FALSE(open(bytes));
        ASSERT_TRUE(records.file.close());
        EXPECT_EQ(read("records"), bytes);
    }
}

TEST_F(record_file_test, records_are_appended_and_rewritten_in_place) {
    // The stored header still puts the end at start::size, but a record of 196 bytes follows it.
    // New records must go behind that record and not over it.
    ASSERT_TRUE(open(stored_header + record_of(196, 'h')));
    const int written_at = start::size + 196;
    EXPECT_EQ(recfile_size(records), written_at);
    EXPECT_EQ(mark_position(records), written_at);
    // The frame is left zero on purpose: write_record fills in the length, which shows up in the
    // caller's bytes further down.
    std::string first = std::string(4, '\0') + std::string(52, 'a');
    ASSERT_EQ(write_record(records, as_record(first)), record_status::ok);
    EXPECT_EQ(records.header.last_written, written_at);
    EXPECT_EQ(records.header.end_offset, written_at + 56);

    std::string again = record_of(56, 'b');
    std::string last = record_of(8, 'c');
    // The rewrite replaces the record just written without moving the end, so the next record
    // starts at written_at + 56.
    ASSERT_TRUE(rewrite_record(records, as_record(again)));
    ASSERT_EQ(write_record(records, as_record(last)), record_status::ok);
    seek_mark(records);
    // The mark is at the start of the last record, not at its end, which is 8 bytes further.
    EXPECT_EQ(record_position(records), written_at + 56);
    close_recfile(records);

    EXPECT_EQ(number_at<word>(first, length), 56);
    EXPECT_EQ(read("records"), stored_header.substr(0, fields) +
                                   bytes_of(0, written_at + 56 + 8, written_at + 56) +
                                   record_of(196, 'h') + again + last);
}

TEST_F(record_file_test, reading_stays_within_the_destination) {
    // An expected length of 0 accepts any length. The destination takes 68 bytes: a record of 2048
    // is cut to that and reported, while 2049 is more than a record may have. A length of 3 is
    // less than the frame itself.
    const struct {
        std::string stored;
        std::size_t expected_length;
        record_status status;
        std::size_t copied;
    } cases[] = {
        {record_of(68, 'r'), 68, record_status::ok, 68},
        {record_of(56, 'r'), 0, record_status::ok, 56},
        {record_of(56, 'r'), 68, record_status::wrong_length, 56},
        {record_of(2048, 'r'), 68, record_status::wrong_length, 68},
        {record_of(2049, 'r'), 0, record_status::read_failed, 0},
        {bytes_of(word{3}, word{0}, 0.0), 0, record_status::read_failed, 0},
        {record_of(68, 'r').substr(0, 67), 68, record_status::read_failed, 0},
        {"", 68, record_status::read_failed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        ASSERT_TRUE(open(stored_header + c.stored));
        // The 32 bytes behind the destination must keep their dots, which would show a read past
        // its end.
        std::string room(100, '.');
        EXPECT_EQ(read_record(records, as_record(room).first(68), c.expected_length), c.status);
        EXPECT_EQ(room, c.stored.substr(0, c.copied) + std::string(100 - c.copied, '.'));
    }
}

TEST_F(record_file_test, failed_writes_are_reported) {
    std::string record = record_of(56, 'a');
    ASSERT_TRUE(open(stored_header));
    // A record of 56 bytes here would end at 2147483656, beyond the largest 32-bit signed offset
    // of 2147483647.
    ASSERT_TRUE(seek_record(records, 2'147'483'600));
    EXPECT_EQ(write_record(records, as_record(record)), record_status::write_failed);

    // On Linux this device can be opened, but writing to it fails as on a full disk. The failure
    // surfaces when the file is closed and ends the run.
    ASSERT_TRUE(open_recfile(records, {"/dev/full", file_mode::update}));
    EXPECT_EXIT(close_recfile(records), ExitedWithCode(1), "");
    EXPECT_EQ(read("err.log"), "-1\r\nUnable to terminate database.\r\n");
}

TEST_F(record_file_test, a_version_header_reads_back) {
    binary_file file{"version", file_mode::create};
    version_header header;
    EXPECT_EQ(read_version_header(file, header), record_status::read_failed);

    init_version_header(header);
    header.version.create_time = 5;
    touch_rec_header(header.version);
    ASSERT_EQ(write_version_header(file, header), record_status::ok);
    EXPECT_EQ(read_version_header(file, header), record_status::ok);
    ASSERT_TRUE(file.flush());
    // The comparison stops before the modification time, which touch_rec_header takes from the
    // clock.
    EXPECT_EQ(read_file("version").substr(0, modified_time),
              bytes_of(word{fields}, word{0}, word{11}, word{10}, 5));

    // A length that belongs to the longer record file header must be refused here.
    ASSERT_TRUE(write_value_at(file, length, word{start::size}));
    EXPECT_EQ(read_version_header(file, header), record_status::wrong_length);
}

} // namespace
} // namespace qor::test
