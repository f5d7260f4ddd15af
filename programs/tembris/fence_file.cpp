/*
 * Reads the corners of a fence from a text file and turns them into a checked ring. `read_points`
 * gathers numbers word by word until something else turns up, then decides whether the rest may be
 * ignored or must end the run. `read_fence` closes and tidies the ring before it judges it.
 */
#include "programs/tembris/fence_file.h"

#include "platform/console.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "terrain/run.h"

#include <optional>

namespace qor {
namespace {

enum class word_kind { numbers, other, too_large };

/// Adds the numbers that the word begins with, and tells whether it holds anything else.
word_kind take_coordinates(std::string_view word, std::vector<double>& coordinates) {
    if (word.size() >= text_reader::longest_line) return word_kind::other;
    while (const std::optional<double> value = scan_real(word)) {
        // The number itself is not added, but those before it in the word stay.
        if (std::abs(*value) > largest_coordinate) return word_kind::too_large;
        coordinates.push_back(*value);
    }
    return word.empty() ? word_kind::numbers : word_kind::other;
}

bool begins_with_number(std::string_view word) {
    return scan_real(word).has_value();
}

bool holds_another_pair(text_reader& file) {
    // Any other word starts the count again: "7 end 8 9" counts 1, 0, 1, 2.
    int numbers_in_a_row = 0;
    for (std::string word; numbers_in_a_row < 2 && file.read_word(word);)
        numbers_in_a_row = parse_real(word) ? numbers_in_a_row + 1 : 0;
    return numbers_in_a_row == 2;
}

ring read_points(const std::string& path) {
    text_reader file{path};
    if (!file.is_open())
        fatal_code(error_code::not_found,
                   formatted("Unable to open polygon file <%s>.", path.c_str()));

    std::vector<double> coordinates;
    std::string word;
    word_kind last = word_kind::numbers;
    while (last == word_kind::numbers && file.read_word(word))
        last = take_coordinates(word, coordinates);
    // A failed read also ends the loop, and would otherwise pass for the end of the list.
    if (file.failed()) fatal_code(error_code::reading);

    ring points;
    // An odd number at the end has no partner and is left out.
    for (std::size_t i = 1; i < coordinates.size(); i += 2)
        points.push_back({coordinates[i - 1], coordinates[i]});
    const bool between_corners = coordinates.size() % 2 == 0;
    if (last == word_kind::numbers && between_corners) return points;

    const std::string complaint =
        formatted("Polygon file <%s> is unreadable after point %zu.", path.c_str(), points.size());
    // A number so large is meant as a corner, but no site reaches so far.
    if (last == word_kind::too_large)
        fatal_code(error_code::reading,
                   complaint +
                       formatted(" A coordinate beyond %.0e is too large.", largest_coordinate));
    // A remark ends the list. A slip within a corner would silently give another fence.
    const bool at_remark = between_corners && !begins_with_number(word);
    // "1 2 3 4 end 5 6" stops at a remark and gives two points. "1 2 3 x 5 6" breaks off within a
    // corner with a pair behind it, so the run ends.
    if (!at_remark && holds_another_pair(file)) fatal_code(error_code::reading, complaint);
    console_print("\n" + complaint + "\n");
    return points;
}

} // namespace

ring read_fence(const std::string& path) {
    const out_of_memory_message no_room{"Creating Clipping Polygon."};
    ring corners = read_points(path);
    close_ring(corners);
    drop_duplicate_points(corners);
    // Counted after duplicates are gone, so repeated points cannot make up the three edges.
    if (edges_of(corners).size() < 3) fatal_error("Polygon has less than 3 pts-ignored");
    if (ring_self_crosses(corners)) fatal_error("Segments in Polygon  Cross.");
    return corners;
}

} // namespace qor
