#pragma once

// Finding the points that an entry names in the drawing's points file.

#include "platform/text_file.h"
#include "terrain/geometry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// The names in an entry, as `point_names` reads them. A word that begins with C or F, in either
/// case, names the point between its first and its last character: C7R is point 7.
std::vector<std::string> entry_names(std::string_view entry);

/// The path of the drawing's points file: the first word of the project's base.inf.
std::string points_file_path();

/// The points of those names that the file has, in the order of `names`. Of several lines with one
/// name the last holds. Ask `points` afterwards whether it has failed.
std::vector<point3> find_points(text_reader& points, std::span<const std::string> names);

enum class text_end { front, back };

/// `text` without the blanks at one of its ends. From the front, the last character always stays.
std::string_view trim_blanks(std::string_view text, text_end end);

} // namespace qor
