/*
 * Collects lines in a draft and ends the run when a write, a close or the final commit fails, so
 * that callers have only `is_open` to check after construction. To append, it first copies the
 * earlier text into the draft.
 */
#include "terrain/point_writer.h"

#include "platform/paths.h"
#include "terrain/run.h"

#include <array>
#include <cmath>

namespace qor {
namespace {

/// Three numbers of 50 digits, with their signs, decimals and a name, stay within 255 characters.
constexpr double largest_coordinate = 1e50;

[[noreturn]] void fail_to_write() {
    fatal_code(error_code::writing, "Disk (Full?) Error.");
}

} // namespace

bool fits_point_file(const point3& point) {
    const auto fits = [](double value) { return std::abs(value) <= largest_coordinate; };
    return fits(point.x) && fits(point.y) && fits(point.z);
}

point_writer::point_writer(std::string_view path, file_mode mode) : draft_{path} {
    // This leaves `text_` unopened, which `is_open` then reports.
    if (!draft_.may_replace_target()) return;
    text_ = text_writer{draft_.path()};
    if (is_open() && mode == file_mode::append && file_exists(path)) {
        text_reader earlier{path};
        copy_lines(earlier);
    }
}

void point_writer::write(std::string_view text) {
    if (!text_.write(text)) fail_to_write();
}

void point_writer::copy_lines(text_reader& source) {
    bool line_open = false;
    for (std::string piece; source.read_piece(piece, text_reader::longest_line);) {
        write(piece);
        // A line longer than one piece arrives in several, so only the last piece read tells
        // whether the line was ended.
        line_open = !piece.ends_with('\n');
    }
    // The loop also ends when reading fails, so this tells a failure from the end of the text.
    if (!source.is_open() || source.failed()) fatal_code(error_code::reading);
    if (line_open) write("\n");
}

const draft_file& point_writer::close() {
    if (!text_.close()) fail_to_write();
    return draft_;
}

void point_writer::commit() {
    if (commit_work({&close()})) fail_to_write();
}

} // namespace qor
