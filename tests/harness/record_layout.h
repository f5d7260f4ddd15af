#pragma once

// The frame with which each record of a record file begins (fault, breakline and section files),
// and the record with which such a file begins, written from their layout. Each field is counted
// from the start of its record.

namespace qor::test::record_layout {

/// A length and a type of 16 bits, then a version block of two numbers of 16 bits and two times.
inline constexpr int length = 0;
inline constexpr int type = 2;
inline constexpr int major_version = 4;
inline constexpr int minor_version = 6;
inline constexpr int create_time = 8;
inline constexpr int modified_time = 12;
inline constexpr int fields = 16; ///< where the fields behind the version block begin

/// The record with which the file begins: where the last record was written, where the file ends,
/// and a position that was saved.
struct start {
    static constexpr int size = 28;
    static constexpr int last_written = fields;
    static constexpr int end = fields + 4;
    static constexpr int saved = fields + 8;
};

} // namespace qor::test::record_layout
