/*
 * Interprets the columns of one survey line and formats the line that the point file gets. The
 * caller first asks for the elevation and the kind, which filter the record, and then for the
 * position, which must be readable. Nothing here keeps state or ends the run; the caller decides
 * what a missing value means.
 */
#include "programs/durnel/survey_point.h"

#include "platform/text.h"
#include "terrain/point_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qor {
namespace {

// Compared exactly, which works because a whole number of this size has an exact double.
constexpr double unsurveyed_elevation = -99999;

bool begins_with_digit(std::string_view elevation) {
    return elevation.substr(0, 2).find_first_of("0123456789") != std::string_view::npos;
}

bool stands_for_none(double elevation, bool zero_is_valid) {
    return elevation == unsurveyed_elevation || (elevation == 0 && !zero_is_valid);
}

// Blanks around the name stay, while those inside it are filled: " #12 A" becomes " _12_A". A name
// of blanks alone is returned as it is.
std::string harmless_name(std::string_view columns) {
    std::string name{columns};
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return name;

    if (name[first] == '#' || name[first] == ';') name[first] = '_';
    const std::size_t end = name.find_last_not_of(' ') + 1;
    const auto is_blank_or_control = [](unsigned char c) { return c <= ' '; };
    std::replace_if(name.begin() + first, name.begin() + end, is_blank_or_control, '_');
    return name;
}

} // namespace

point_kind kind_of_point(std::string_view code) {
    if (code.starts_with("70")) return point_kind::traverse;
    if (code.starts_with("POINT")) return point_kind::control;
    return point_kind::side_shot;
}

// Rows are the types from 1, columns the kinds in the order of `point_kind`. Type 4 takes side
// shots and traverse points but no control points. The range is tested before the table is
// indexed, so 0 or 9 takes nothing.
bool type_takes(int type, point_kind kind) {
    // clang-format off
    constexpr std::array<std::array<bool, 3>, shared_points_type> taken{{
    //   side shot  traverse  control
        {true,      false,    false},
        {false,     true,     false},
        {false,     false,    true},
        {true,      true,     false},
        {true,      false,    true},
        {false,     true,     true},
        {true,      true,     true},
        {true,      true,     true},
    }};
    // clang-format on
    return type >= 1 && type <= shared_points_type && taken[type - 1][static_cast<int>(kind)];
}

// A field that begins with a digit but cannot be parsed counts as an elevation.
// `surveyed_position` then finds no number in it, and the record is reported instead of being
// dropped silently.
bool has_elevation(const survey_line& line, bool zero_is_valid) {
    const std::optional<double> elevation = parse_real(line.elevation);
    return begins_with_digit(line.elevation) &&
           !(elevation && stands_for_none(*elevation, zero_is_valid));
}

std::optional<point3> surveyed_position(const survey_line& line) {
    const std::optional<double> x = parse_real(line.x);
    const std::optional<double> y = parse_real(line.y);
    const std::optional<double> z = parse_real(line.elevation);
    if (!x || !y || !z || !fits_point_file({*x, *y, *z})) return std::nullopt;
    return point3{*x, *y, *z};
}

std::string point_file_line(std::string_view name, const point3& position) {
    // The blanks between the columns keep the values apart even when one fills its whole width. A
    // name longer than ten characters is not cut.
    return formatted("%10s %15.6f %15.6f %15.6f\n", harmless_name(name).c_str(), position.x,
                     position.y, position.z);
}

} // namespace qor
