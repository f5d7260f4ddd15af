#pragma once

// What the files of the point sort are made of: groups, each a 16-bit count and that many
// `short_point_record`s. A group is a strip in a run file, and a page in the point page file.

#include "platform/binary_file.h"
#include "terrain/tin_layout.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace qor {

using point_group = std::vector<short_point_record>;

inline constexpr int largest_group = std::numeric_limits<std::int16_t>::max();

/// What the run ends with when the count of a group, or one of its points, is missing or cannot
/// be right.
struct group_failures {
    std::string_view count = "Point List Length";
    std::string_view point = "Reading Binary Point";
};

point_group read_group(binary_file& file, const group_failures& failures = {},
                       int most_points = largest_group);

/// Ends the run when there are more points than the count can hold.
[[nodiscard]] bool write_group(binary_file& file, std::span<const short_point_record> points);

} // namespace qor
