#pragma once

// The lowest layer of a DXF drawing: a sequence of groups, each a code and a value. In the text
// form each of the two takes a line. In the binary form the code decides how long its value is.

#include "platform/binary_file.h"
#include "platform/text_file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

enum class dxf_form { text, binary };

/// A group as it stands in the file, less its line ends or the terminator of a binary text.
struct dxf_group {
    int code = 0;
    std::string raw_code;
    std::string value;
};

/// Appends the group as it stood in a file of that form.
void append_group(std::string& bytes, const dxf_group& group, dxf_form form);

/// Whatever cannot be a group, or the value asked for, ends the run with "Bad Entity." and the
/// place in the file.
class dxf_reader {
public:
    dxf_reader() = default;
    /// Finds out the form. An empty file does not open, nor one that ends within the sentinel. A
    /// drawing of a release after 12 ends the run, with a message that names the release.
    explicit dxf_reader(std::string_view path);

    bool is_open() const { return text_.is_open() || binary_.is_open(); }
    dxf_form form() const { return binary_.is_open() ? dxf_form::binary : dxf_form::text; }

    /// Moves on to the next group. False when the file ends first, or within it.
    [[nodiscard]] bool advance();
    const dxf_group& group() const { return group_; }

    /// The group's value, for a code of that class.
    double number() const;
    int integer() const;

private:
    /// What the header gives for $ACADVER, such as "AC1009"; empty without it.
    std::string header_release();
    /// Back to the first group.
    void rewind();

    bool read_text_group();
    bool dxf_read_line(std::string& line);

    bool read_binary_group();
    bool read_binary_code();
    bool append_bytes(std::string& bytes, std::size_t count);
    bool dxf_read_string(std::string& text);

    [[noreturn]] void refuse(const char* reason) const;

    text_reader text_;
    binary_file binary_;
    std::int64_t lines_read_ = 0;
    bool long_codes_ = false; ///< in the binary form of a later release
    dxf_group group_;
};

/// Groups are gathered by `put` and `copy` and reach the file together, with `write_out`.
class dxf_writer {
public:
    dxf_writer() = default;
    dxf_writer(std::string_view path, dxf_form form);

    bool is_open() const { return text_.is_open() || binary_.is_open(); }
    dxf_form form() const { return binary_.is_open() ? dxf_form::binary : dxf_form::text; }

    /// `code` is below 255. In the text form a number gets six decimals, or more digits where it
    /// needs them to read back the same.
    void put(int code, std::string_view text);
    void put(int code, double number);
    void put(int code, int integer);
    /// A group that was read in the same form, as it stood.
    void copy(const dxf_group& group);
    /// Groups gathered by `append_group` in the same form.
    void copy(std::string_view groups) { gathered_.append(groups); }

    [[nodiscard]] bool write_out();
    /// False when anything written did not reach the file.
    [[nodiscard]] bool close();

private:
    void put_code(int code);

    text_writer text_;
    binary_file binary_;
    std::string gathered_;
};

} // namespace qor
