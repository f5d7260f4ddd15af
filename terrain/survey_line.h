#pragma once

// A line of the drawing's points file, which has fixed columns.

#include <string_view>

namespace qor {

/// The fields as they stand, blanks included. Those that a short line lacks are cut or empty.
struct survey_line {
    std::string_view code;        ///< columns 1 to 8
    std::string_view description; ///< 9 to 28
    std::string_view name;        ///< 29 to 38
    std::string_view elevation;   ///< 39 to 50
    std::string_view x;           ///< 51 to 74
    std::string_view y;           ///< 75 to 98
};

/// The fields refer into `line`.
survey_line cut_survey_line(std::string_view line);

} // namespace qor
