#pragma once

// What a line of the drawing's points file says, and the line that it becomes in pnt.txt.

#include "terrain/geometry.h"
#include "terrain/survey_line.h"

#include <optional>
#include <string>
#include <string_view>

namespace qor {

/// The type number that takes every kind of point, from points.txt in place of the drawing's file.
inline constexpr int shared_points_type = 8;

enum class point_kind { side_shot, traverse, control };

point_kind kind_of_point(std::string_view code);

/// Whether the type number of the command line asks for this kind. An unknown one asks for none.
bool type_takes(int type, point_kind kind);

/// A point has an elevation when the first or second of its columns holds a digit, unless the
/// number is -99999, or is 0 in a project in which that stands for none.
bool has_elevation(const survey_line& line, bool zero_is_valid);

/// None when x, y or the elevation is no number, or too large for a point file.
std::optional<point3> surveyed_position(const survey_line& line);

/// The name keeps its columns. Whatever in it would make the line read as other coordinates or as
/// a comment becomes an underscore.
std::string point_file_line(std::string_view name, const point3& position);

} // namespace qor
