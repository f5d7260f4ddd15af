/*
 * Reads and writes records that each begin with their own length, at the file's current position,
 * so callers seek first or go on from the last record. `open_recfile` must come first: it loads
 * the file's header into memory or creates one. Writing and marking then change only that copy,
 * and it reaches the disk through `flush_recfile` or `close_recfile`. The version header functions
 * at the end serve plain files and share only the version block.
 */
#include "terrain/record_file.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/text.h"
#include "terrain/run.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qor {
namespace {

constexpr std::size_t frame_size = layout_size<record_frame>;
constexpr std::int64_t last_offset = std::numeric_limits<file_offset>::max();

/// Behind the reach of an offset nothing can be written, so all such places may count as one.
file_offset as_offset(std::int64_t position) {
    return static_cast<file_offset>(std::min(position, last_offset));
}

bool write_new_header(record_file& records) {
    rec_header& header = records.header;
    header.frame.length = layout_size<rec_header>;
    // The first record follows the header directly, at offset 28.
    header.end_offset = layout_size<rec_header>;
    init_rec_header(header.version);
    return write_value(records.file, header);
}

} // namespace

void init_rec_header(version_block& version) {
    const std::int32_t now = clock_seconds();
    version = {record_major_version, record_minor_version, now, now};
}

void touch_rec_header(version_block& version) {
    version.modified_time = clock_seconds();
    // A creation time of 0 means that none was set; any other is kept.
    if (version.create_time == 0) version.create_time = version.modified_time;
}

void print_rec_header(const rec_header& header) {
    const version_block& version = header.version;
    console_print(formatted("\nLength: %d Type: %d", header.frame.length, header.frame.type));
    console_print(formatted("\nMajor Version: %d Minor Version: %d", version.major, version.minor));
    console_print(formatted("\nCreate Time: %ld Modified Time: %ld", long{version.create_time},
                            long{version.modified_time}));
}

bool open_recfile(record_file& records, binary_file file) {
    // Also clears the header, so that nothing of a file opened earlier with this object remains.
    records = {std::move(file), {}};
    if (!seek_record(records, 0)) return false;
    if (records.file.size() == 0) return write_new_header(records);

    layout_bytes<rec_header> bytes{};
    if (records.file.size() < std::ssize(bytes)) return false;
    // The 0 accepts a header of any valid stored length. A longer one is cut to 28 bytes but
    // passed over whole; one of 20 bytes leaves `end_offset` and `saved_position` at 0, as `bytes`
    // starts zeroed.
    if (read_record(records, bytes, 0) != record_status::ok) return false;
    records.header = decode<rec_header>(bytes);
    return true;
}

namespace {

/// Writes the header as a closed file has it, unless the file holds that already: a file that was
/// only read, or whose header went to the disk with its last change, is left as it is.
bool write_closed_header(record_file& records) {
    // This clears the copy in memory too: after a flush `last_written` stays 0 until the next
    // `write_record`.
    records.header.last_written = 0;
    rec_header on_disk;
    if (read_value_at(records.file, 0, on_disk) && encode(on_disk) == encode(records.header))
        return true;
    return write_value_at(records.file, 0, records.header);
}

} // namespace

void close_recfile(record_file& records) {
    if (!write_closed_header(records) || !records.file.close())
        fatal_code(error_code::writing, "Unable to terminate database.");
}

bool flush_recfile(record_file& records) {
    // Checking or writing the header moves the position, so it is noted first and restored before
    // the flush.
    const std::int64_t position = records.file.tell();
    return write_closed_header(records) && records.file.seek(position) && records.file.flush();
}

record_status read_record(record_file& records, std::span<std::byte> destination,
                          std::size_t expected_length) {
    std::array<std::byte, longest_record> buffer;
    const auto frame = std::span{buffer}.first<frame_size>();
    if (records.file.read(frame) != frame.size()) return record_status::read_failed;

    const std::size_t length = decode<record_frame>(frame).length;
    // A length below 4 would wrap around in the subtraction that follows, and one above 2048 would
    // run past the buffer.
    if (length < frame_size || length > longest_record) return record_status::read_failed;
    // The record is read whole even when `destination` is smaller, so that the position ends at
    // the next record. With a stored length of 96 and room for 28, 4 and then 92 bytes are read
    // and 28 copied.
    const auto rest = std::span{buffer}.subspan(frame_size, length - frame_size);
    if (records.file.read(rest) != rest.size()) return record_status::read_failed;

    std::copy_n(buffer.begin(), std::min(length, destination.size()), destination.begin());
    // By now `destination` is filled, also when the answer is `wrong_length`.
    const bool as_expected = expected_length == 0 || length == expected_length;
    return as_expected ? record_status::ok : record_status::wrong_length;
}

record_status write_record(record_file& records, std::span<std::byte> record) {
    if (record.size() < frame_size || record.size() > longest_record) internal_error();
    // Changes the caller's own bytes, the first two of them; the type behind them stays as the
    // caller set it.
    std::ranges::copy(encode(static_cast<std::uint16_t>(record.size())), record.begin());

    // Taken before the write moves the position, and kept even if the write fails.
    records.header.last_written = record_position(records);
    const std::int64_t end = records.file.tell() + std::ssize(record);
    if (end > last_offset || !records.file.write(record)) return record_status::write_failed;
    // This is the end of the record just written, which may lie inside the file; `recfile_size`
    // sets the field to the end of the file itself.
    records.header.end_offset = as_offset(end);
    return record_status::ok;
}

bool rewrite_record(record_file& records, std::span<std::byte> record) {
    // Must be read before `mark_position` overwrites it. With the mark at 28 and the position at
    // 500, the record goes to 28, and both mark and position end at 500.
    const file_offset target = records.header.saved_position;
    const file_offset present = mark_position(records);
    return seek_record(records, target) && write_record(records, record) == record_status::ok &&
           seek_record(records, present);
}

bool seek_record(record_file& records, file_offset offset) {
    return records.file.seek(offset);
}

file_offset record_position(const record_file& records) {
    return as_offset(records.file.tell());
}

file_offset mark_position(record_file& records) {
    // There is one mark per file, so a new one replaces the last. It is part of the header and is
    // stored with it.
    return records.header.saved_position = record_position(records);
}

void seek_mark(record_file& records) {
    if (!seek_record(records, records.header.saved_position)) fatal_code(error_code::reading);
}

file_offset recfile_size(record_file& records) {
    // Asks the file for its size instead of relying on `end_offset`, and leaves the position ready
    // for appending.
    if (!records.file.seek(records.file.size())) fatal_code(error_code::reading);
    return records.header.end_offset = record_position(records);
}

void init_version_header(version_header& header) {
    header.frame = {.length = layout_size<version_header>};
    init_rec_header(header.version);
}

record_status read_version_header(binary_file& file, version_header& header) {
    // Reads straight into the caller's header, which therefore holds the file's values even when
    // the length turns out wrong.
    if (!read_value_at(file, 0, header)) return record_status::read_failed;
    const bool as_expected = header.frame.length == layout_size<version_header>;
    return as_expected ? record_status::ok : record_status::wrong_length;
}

record_status write_version_header(binary_file& file, version_header header) {
    // Sets the length in a copy, so the caller's header is unchanged. The times are written as
    // given; `touch_rec_header` has to be called beforehand to renew them.
    header.frame.length = layout_size<version_header>;
    return write_value_at(file, 0, header) ? record_status::ok : record_status::write_failed;
}

} // namespace qor
