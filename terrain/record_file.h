#pragma once

// Files of typed records chained by their offsets: the fault files and the section file. This
// layer frames the records and keeps the file's own header; their contents are their owners'.

#include "platform/binary_file.h"

#include <cstdint>
#include <span>

namespace qor {

inline constexpr std::size_t longest_record = 2048;

/// Every record begins with this, as its field `frame`.
struct record_frame {
    std::uint16_t length = 0; ///< of the whole record
    std::uint16_t type = 0;
};

template <class Io> constexpr void transfer(Io& io, record_frame& f) {
    io(f.length, f.type);
}

struct version_block {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::int32_t create_time = 0;
    std::int32_t modified_time = 0;
};

template <class Io> constexpr void transfer(Io& io, version_block& v) {
    io(v.major, v.minor, v.create_time, v.modified_time);
}

inline constexpr std::uint16_t record_major_version = 11;
inline constexpr std::uint16_t record_minor_version = 10;

/// The current version, created and modified now.
void init_rec_header(version_block& version);
/// Modified now, and created now unless it has a time already.
void touch_rec_header(version_block& version);

/// The record at offset 0.
struct rec_header {
    record_frame frame;
    version_block version;
    file_offset last_written = 0;
    file_offset end_offset = 0;
    file_offset saved_position = 0;
};

template <class Io> constexpr void transfer(Io& io, rec_header& h) {
    io(h.frame, h.version, h.last_written, h.end_offset, h.saved_position);
}
static_assert(layout_size<rec_header> == 28);

void print_rec_header(const rec_header& header);

struct record_file {
    binary_file file;
    rec_header header;
};

enum class record_status { ok = 0, read_failed = 2, write_failed = 3, wrong_length = 9 };

/// Takes over an open file and reads its header, or writes one when the file is empty. False when
/// that fails; a file too short for a header is left as it is. The first record comes next.
[[nodiscard]] bool open_recfile(record_file& records, binary_file file);

/// Rewrites the header, where the file does not hold it already, and closes the file. Ends the run
/// when anything did not reach the disk.
void close_recfile(record_file& records);

/// Rewrites the header as `close_recfile` leaves it and sends all that was written to the disk,
/// the file staying open where it was. False when that fails.
[[nodiscard]] bool flush_recfile(record_file& records);

/// Reads the record at the position, and as much of it as fits into `destination`. A stored
/// length that no record can have is a failed read. `expected_length` 0 takes any.
[[nodiscard]] record_status read_record(record_file& records, std::span<std::byte> destination,
                                        std::size_t expected_length);

/// Writes the bytes of a record at the position, after storing their number in its frame. A record
/// that would end beyond the reach of a `file_offset` is a failed write.
[[nodiscard]] record_status write_record(record_file& records, std::span<std::byte> record);

/// Writes a record at the marked position, marks the present one and returns to it.
[[nodiscard]] bool rewrite_record(record_file& records, std::span<std::byte> record);

[[nodiscard]] bool seek_record(record_file& records, file_offset offset);
file_offset record_position(const record_file& records);
file_offset mark_position(record_file& records);
void seek_mark(record_file& records);
/// Moves to the end of the file and returns its offset.
file_offset recfile_size(record_file& records);

/// Reads the layout that should be at the position; `record` stays as it was when it is not.
template <class Record> [[nodiscard]] bool read_record(record_file& records, Record& record) {
    layout_bytes<Record> bytes;
    if (read_record(records, bytes, bytes.size()) != record_status::ok) return false;
    record = decode<Record>(bytes);
    return true;
}

template <class Record>
[[nodiscard]] bool read_record_at(record_file& records, file_offset offset, Record& record) {
    return seek_record(records, offset) && read_record(records, record);
}

template <class Record>
[[nodiscard]] bool write_record_at(record_file& records, file_offset offset, const Record& record) {
    layout_bytes<Record> bytes = encode(record);
    return seek_record(records, offset) && write_record(records, bytes) == record_status::ok;
}

/// Counts the steps along a chain of records. A chain with more records than the file has room
/// for has run in a circle.
class chain_guard {
public:
    chain_guard(const record_file& records, std::size_t record_size)
        : steps_left_{records.file.size() / static_cast<std::int64_t>(record_size)} {}

    /// False once the chain is too long.
    [[nodiscard]] bool step() { return steps_left_-- > 0; }

private:
    std::int64_t steps_left_;
};

/// A header for files that need no more than a version.
struct version_header {
    record_frame frame;
    version_block version;
};

template <class Io> constexpr void transfer(Io& io, version_header& h) {
    io(h.frame, h.version);
}

void init_version_header(version_header& header);
[[nodiscard]] record_status read_version_header(binary_file& file, version_header& header);
[[nodiscard]] record_status write_version_header(binary_file& file, version_header header);

} // namespace qor
