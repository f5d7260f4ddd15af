/*
 * Cuts a fixed-column line by taking widths off its front; the braces evaluate the takes left to
 * right, so their order sets the columns.
 */
#include "terrain/survey_line.h"

namespace qor {

survey_line cut_survey_line(std::string_view line) {
    const auto take = [&line](std::size_t width) {
        const std::string_view field = line.substr(0, width);
        line.remove_prefix(field.size());
        return field;
    };
    return {.code = take(8),
            .description = take(20),
            .name = take(10),
            .elevation = take(12),
            .x = take(24),
            .y = take(24)};
}

} // namespace qor
