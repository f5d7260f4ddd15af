#pragma once

// The one file type through which all bytes reach the disk.

#include "platform/layout.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace qor {

enum class file_mode {
    read,   ///< an existing file, for reading
    update, ///< an existing file, for reading and writing
    create, ///< a new or emptied file, for reading and writing
    append, ///< a file or device, created when missing, written only at its end
};

/// A file behind a small, bounded block cache: a seek and a 4-byte patch cost no system call.
///
/// The cache delays writes, so a full disk may show only at a later write or at `close`. From
/// then on every write, `flush` and `close` fails. Reads are not affected by it. Whoever has
/// written must therefore check `close`; the destructor closes too, but can tell nobody.
/// On a file that is not open every operation fails.
class binary_file {
public:
    binary_file();
    /// Opens a DOS path; ask `is_open` whether that worked. A directory does not open.
    binary_file(std::string_view path, file_mode mode);
    binary_file(binary_file&& other) noexcept;
    binary_file& operator=(binary_file&& other) noexcept;
    ~binary_file();

    bool is_open() const { return state_ != nullptr; }

    /// Reads at the position and moves it on. Returns how many bytes there were.
    [[nodiscard]] std::size_t read(std::span<std::byte> bytes);
    /// Writes at the position and moves it on. A gap behind the end is filled with zeros.
    [[nodiscard]] bool write(std::span<const std::byte> bytes);
    /// Any position from 0 on will do, also one behind the end.
    [[nodiscard]] bool seek(std::int64_t position);

    std::int64_t tell() const;
    std::int64_t size() const;
    bool at_end() const { return tell() >= size(); }

    [[nodiscard]] bool flush();
    /// False when anything written since the file was opened did not reach it.
    [[nodiscard]] bool close();

    /// Flushes every open file as far as that works, when the program ends.
    static void flush_all();

private:
    struct state;
    std::unique_ptr<state> state_;
};

/// Reads one layout or number; `value` stays as it was when the file ends first.
template <class Layout> [[nodiscard]] bool read_value(binary_file& file, Layout& value) {
    layout_bytes<Layout> bytes;
    if (file.read(bytes) != bytes.size()) return false;
    value = decode<Layout>(bytes);
    return true;
}

template <class Layout> [[nodiscard]] bool write_value(binary_file& file, const Layout& value) {
    return file.write(encode(value));
}

template <class Layout>
[[nodiscard]] bool read_value_at(binary_file& file, std::int64_t position, Layout& value) {
    return file.seek(position) && read_value(file, value);
}

template <class Layout>
[[nodiscard]] bool write_value_at(binary_file& file, std::int64_t position, const Layout& value) {
    return file.seek(position) && write_value(file, value);
}

/// Writes the characters of `text` as they stand, without a terminator.
[[nodiscard]] inline bool write_characters(binary_file& file, std::string_view text) {
    return file.write(std::as_bytes(std::span{text}));
}

/// Whether something has this name that cannot be opened for writing.
bool is_write_protected(std::string_view path);

/// Copies all of `from` into a new or emptied file. The position of `from` stays.
[[nodiscard]] bool copy_file(binary_file& from, std::string_view to);
[[nodiscard]] bool copy_file(std::string_view from, std::string_view to);

} // namespace qor
