/*
 * Resolves typed point names to coordinates in one pass over the points file for each search. The
 * wanted names become the keys of a map with empty values, each line of the file fills the value
 * under its own name, and the result is collected by walking the names again. The path of that
 * file comes from base.inf.
 */
#include "programs/ferrow/point_lookup.h"

#include "platform/text.h"
#include "terrain/point_names.h"
#include "terrain/run.h"
#include "terrain/survey_line.h"
#include "terrain/text_fields.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace qor {
namespace {

using wanted_points = std::unordered_map<std::string_view, std::optional<point3>>;

std::string_view name_in(std::string_view word) {
    // Without such a letter the search gives npos, which is not 0 either. In 12C the letter is at
    // 2, so that word is also kept whole.
    if (word.find_first_of("CcFf") != 0) return word;
    // C7R gives one character from position 1, which is 7. C7 has nothing between its ends and
    // gives an empty name.
    return word.size() > 2 ? word.substr(1, word.size() - 2) : std::string_view{};
}

void store_point_coords(std::optional<point3>& point, const survey_line& line) {
    point = {to_real(line.x), to_real(line.y), to_real(line.elevation)};
}

// Names are compared as text once the blanks behind them are gone, so a line named 07 does not
// answer a wanted 7.
void match_point_line(wanted_points& wanted, const survey_line& line) {
    const std::string_view name = trim_blanks(line.name, text_end::back);
    // A blank line is not a point at the origin.
    if (name.empty()) return;
    if (const auto match = wanted.find(name); match != wanted.end())
        store_point_coords(match->second, line);
}

} // namespace

std::vector<std::string> entry_names(std::string_view entry) {
    return point_names(entry, name_in);
}

std::string points_file_path() {
    text_reader base{run.project_dir + "base.inf"};
    if (!base.is_open()) fatal_code(error_code::file_access, "Unable to open base.inf");
    std::string line;
    base.read_line(line);
    std::string_view words = line;
    return std::string{next_field(words, ' ')};
}

std::vector<point3> find_points(text_reader& points, std::span<const std::string> names) {
    // The keys are views into the strings of `names`, which must stay unchanged while the map is
    // in use.
    wanted_points wanted;
    for (const std::string& name : names)
        wanted.try_emplace(name);

    // The reader is shared between searches, and the one before has left it at the end of the
    // file.
    points.rewind();
    for (std::string line; points.read_line(line);)
        match_point_line(wanted, cut_survey_line(line));

    std::vector<point3> found;
    // Walking the names and not the map keeps their order and repeats: 4, 4, 9 share two keys but
    // give three points.
    for (const std::string& name : names)
        if (const std::optional<point3>& point = wanted[name]) found.push_back(*point);
    return found;
}

std::string_view trim_blanks(std::string_view text, text_end end) {
    if (text.empty()) return text;
    // For nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    if (end == text_end::back) return text.substr(0, text.find_last_not_of(' ') + 1);
    // For three blanks npos is limited to 2, the last index, and one blank stays.
    return text.substr(std::min(text.find_first_not_of(' '), text.size() - 1));
}

} // namespace qor
