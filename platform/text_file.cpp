/*
 * Reads text through one buffer and writes it through a small one, translating line ends on the
 * way. The reading methods get their characters from unread, which calls refill once the buffer is
 * used up, and they advance taken_ by what they consumed. Since refill has already settled line
 * ends, Ctrl-Z and the byte-order mark, the methods above it look for a plain LF only.
 */
#include "platform/text_file.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qor {
namespace {

constexpr char ctrl_z = '\x1a';
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::size_t buffer_size = 8192;

// `text` must not be longer than longest_line already, or the subtraction would wrap; appending
// only through here keeps that true.
void append_within_limit(std::string& text, std::string_view more) {
    text += more.substr(0, text_reader::longest_line - text.size());
}

/// Makes every line end LF: CR LF, LF and a CR alone.
void make_line_ends_lf(std::string& text) {
    std::size_t kept = text.find('\r');
    if (kept == std::string::npos) return;
    for (std::size_t from = kept; from < text.size(); ++from) {
        if (text[from] != '\r')
            text[kept++] = text[from];
        else if (from + 1 == text.size() || text[from + 1] != '\n')
            text[kept++] = '\n';
    }
    text.resize(kept);
}

} // namespace

text_reader::text_reader(std::string_view path) : file_{path, file_mode::read} {}

bool text_reader::read_line(std::string& line) {
    line.clear();
    if (unread().empty()) return false;
    for (std::string_view text; !(text = unread()).empty();) {
        const std::string_view part = text.substr(0, text.find('\n'));
        append_within_limit(line, part);
        taken_ += part.size();
        // A part shorter than the buffered text means that an LF was found, which is taken but not
        // stored. Otherwise the line goes on in the next buffer.
        if (part.size() < text.size()) {
            ++taken_;
            break;
        }
    }
    return true;
}

bool text_reader::read_piece(std::string& piece, std::size_t limit) {
    piece.clear();
    while (piece.size() < limit && !piece.ends_with('\n') && !unread().empty()) {
        // A line longer than `limit` comes out over several calls: with a limit of 4, "abcdef\n"
        // gives "abcd" and then "ef\n".
        std::string_view part = unread().substr(0, limit - piece.size());
        if (const std::size_t end = part.find('\n'); end != std::string_view::npos)
            part = part.substr(0, end + 1);
        piece += part;
        taken_ += part.size();
    }
    return !piece.empty();
}

bool text_reader::read_word(std::string& word) {
    word.clear();
    for (std::string_view text; !(text = unread()).empty();) {
        const auto white = [](char character) { return is_white_space(character); };
        // White space is skipped only before the word begins. When a word ended exactly with the
        // last buffer, white space at the front of this one must end it.
        const auto first =
            word.empty() ? std::find_if_not(text.begin(), text.end(), white) : text.begin();
        const auto last = std::find_if(first, text.end(), white);
        append_within_limit(word, {first, last});
        taken_ += last - text.begin();
        if (last != text.end()) break;
    }
    return !word.empty();
}

void text_reader::rewind() {
    buffer_.clear();
    taken_ = 0;
    at_start_ = true;
    after_cr_ = false;
    // After a failed seek there is nothing to read, so the text counts as ended.
    ended_ = !file_.seek(0);
    failed_ = false;
}

std::string_view text_reader::unread() {
    if (taken_ >= buffer_.size() && !ended_) refill();
    return std::string_view{buffer_}.substr(std::min(taken_, buffer_.size()));
}

void text_reader::refill() {
    taken_ = 0;
    buffer_.resize(buffer_size);
    buffer_.resize(file_.read(std::as_writable_bytes(std::span{buffer_})));
    if (const std::size_t end = buffer_.find(ctrl_z); end != std::string::npos) {
        buffer_.resize(end);
        ended_ = true;
    } else if (buffer_.size() < buffer_size) {
        // A short read means the end or an error, and only at_end tells them apart.
        ended_ = true;
        failed_ = !file_.at_end();
    }
    if (std::exchange(at_start_, false) && buffer_.starts_with(byte_order_mark))
        buffer_.erase(0, byte_order_mark.size());
    // A CR that ended the last buffer ended its line, and the LF of its CR LF begins this one.
    if (std::exchange(after_cr_, false) && buffer_.starts_with('\n')) buffer_.erase(0, 1);
    // Must be noted before the line ends are changed, which leaves no CR to find.
    after_cr_ = buffer_.ends_with('\r');
    make_line_ends_lf(buffer_);
}

bool text_writer::write(std::string_view text) {
    // Short lines would otherwise cost two visits to the cache each.
    std::array<char, 512> bytes;
    std::size_t count = 0;
    for (const char character : text) {
        // One character can take two bytes, so the buffer is passed on once fewer than two are
        // free, from a count of 511.
        if (count + 2 > bytes.size() &&
            !write_characters(file_, {bytes.data(), std::exchange(count, 0)}))
            return false;
        if (character == '\n') bytes[count++] = '\r';
        bytes[count++] = character;
    }
    return write_characters(file_, {bytes.data(), count});
}

} // namespace qor
