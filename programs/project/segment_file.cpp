/*
 * Goes through the segment text piece by piece: next_line fetches and counts a piece, and
 * line_segment parses that piece without moving on. A line that cannot be used gives a warning and
 * no segment, while a failed read ends the run.
 */
#include "programs/project/segment_file.h"

#include "platform/console.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

#include <algorithm>
#include <utility>

namespace qor {
namespace {

constexpr std::size_t longest_line = 254;
constexpr double shift = 0.001;

// Exponents count as letters too, so a line with 1e5 is refused.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::optional<segment> scan_segment(std::string_view text) {
    segment line;
    for (double* coordinate : {&line.first.x, &line.first.y, &line.second.x, &line.second.y}) {
        const std::optional<double> value = scan_real(text);
        if (!value) return std::nullopt;
        *coordinate = *value + shift;
    }
    // "10 20 5 30" becomes (5.001, 30.001) to (10.001, 20.001). With equal x the ends keep their
    // order. Anything behind the fourth number is ignored.
    if (line.first.x > line.second.x) std::swap(line.first, line.second);
    return line;
}

} // namespace

segment_file::segment_file(std::string_view surface)
    : path_{get_fname(surface, data_file::prj_dta)}, text_{open_data_text(data_file::prj_dta,
                                                                          surface)} {}

bool segment_file::next_line() {
    const bool found = text_.read_piece(line_, longest_line);
    if (text_.failed()) fatal_code(error_code::reading);
    if (found) ++line_number_;
    return found;
}

std::optional<segment> segment_file::line_segment() const {
    // An empty line or a single character is passed over without a warning.
    if (line_.size() < 2) return std::nullopt;
    if (std::ranges::any_of(line_, is_letter)) {
        console_print(formatted("\nWARNING--Unknown character in file: %s line: %ld", path_.c_str(),
                                line_number_));
        return std::nullopt;
    }
    const std::optional<segment> line = scan_segment(line_);
    if (!line)
        console_print(formatted("\nWARNING - Insufficient data on line: %ld file: %s", line_number_,
                                path_.c_str()));
    return line;
}

} // namespace qor
