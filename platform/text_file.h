#pragma once

// Text files. They are written with CR LF; reading takes CR LF, LF or a CR alone as a line end and
// stops at Ctrl-Z, and passes over the UTF-8 byte-order mark that some editors put at the start.
// To the program a line end is always "\n".

#include "platform/binary_file.h"

#include <string>
#include <string_view>

namespace qor {

class text_reader {
public:
    /// What a line or a word holds beyond this is dropped, so that no input can fill the memory.
    static constexpr std::size_t longest_line = 65535;

    text_reader() = default;
    explicit text_reader(std::string_view path);

    bool is_open() const { return file_.is_open(); }

    /// The next line without its line end; the last line needs none. False at the end of the text.
    bool read_line(std::string& line);
    /// The next characters up to and including a line end, but at most `limit` of them.
    bool read_piece(std::string& piece, std::size_t limit);
    /// The next run of characters that are not white space, on whatever line.
    bool read_word(std::string& word);

    void rewind();
    /// True when the text ended early because the file could not be read.
    bool failed() const { return failed_; }

private:
    /// What is buffered and not yet taken; empty only at the end of the text.
    std::string_view unread();
    void refill();

    binary_file file_;
    std::string buffer_;
    std::size_t taken_ = 0;
    bool at_start_ = true;
    bool after_cr_ = false; ///< the last buffer ended with a CR
    bool ended_ = false;
    bool failed_ = false;
};

/// As with `binary_file`, a failed write stays failed and whoever has written checks `close`.
class text_writer {
public:
    text_writer() = default;
    /// `mode` is `create` or `append`.
    explicit text_writer(std::string_view path, file_mode mode = file_mode::create)
        : file_{path, mode} {}

    bool is_open() const { return file_.is_open(); }

    [[nodiscard]] bool write(std::string_view text);
    [[nodiscard]] bool flush() { return file_.flush(); }
    [[nodiscard]] bool close() { return file_.close(); }

private:
    binary_file file_;
};

} // namespace qor
