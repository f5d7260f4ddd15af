#include "terrain/point_names.h"

#include "terrain/text_fields.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qor {
namespace {

constexpr int largest_point_number = std::numeric_limits<std::int16_t>::max();

/// The digits that `text` begins with. However many they are, a number too large stays too large:
/// wrapped round, it would name points that nobody asked for.
int leading_number(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    int number = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789")))
        number = std::min(number * 10 + (digit - '0'), largest_point_number + 1);
    return number;
}

void add_range(std::vector<std::string>& names, std::string_view word, std::size_t dash) {
    const int last = std::min(leading_number(word.substr(dash + 1)), largest_point_number);
    for (int number = leading_number(word); number <= last; ++number)
        names.push_back(std::to_string(number));
}

} // namespace

std::vector<std::string>
point_names(std::string_view entry,
            const std::function<std::string_view(std::string_view word)>& name_of) {
    std::string words{entry};
    std::replace(words.begin(), words.end(), ',', ' ');

    std::vector<std::string> names;
    std::string_view rest = words;
    for (auto word = next_field(rest, ' '); !word.empty(); word = next_field(rest, ' ')) {
        if (const std::size_t dash = word.find('-'); dash != std::string_view::npos)
            add_range(names, word, dash);
        else
            names.emplace_back(name_of ? name_of(word) : word);
    }
    return names;
}

} // namespace qor
