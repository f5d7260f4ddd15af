/*
 * Turns groups of points into their file form and back. A read returns only when the count, the
 * length and every position have passed their checks, and otherwise ends the run, so callers get
 * no failure to test; a write reports a failing disk through its result.
 */
#include "terrain/point_groups.h"

#include "platform/text.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {
namespace {

// A group passes to and from its file in one piece, since the merge copies each point many times.
using stored_group = std::vector<layout_bytes<short_point_record>>;

} // namespace

point_group read_group(binary_file& file, const group_failures& failures, int most_points) {
    std::int16_t count = 0;
    // The count is checked before it sizes a buffer, where a negative one would become a huge
    // size.
    if (!read_value(file, count) || count < 0 || count > most_points) fatal_error(failures.count);

    stored_group stored(count);
    const auto bytes = std::as_writable_bytes(std::span{stored});
    if (file.read(bytes) != bytes.size()) fatal_error(failures.point);

    point_group points(count);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = decode<short_point_record>(stored[i]);
        if (!is_finite(points[i].position)) fatal_error(failures.point);
    }
    return points;
}

bool write_group(binary_file& file, std::span<const short_point_record> points) {
    if (std::ssize(points) > largest_group)
        fatal_error(formatted("More than %d points in one strip", largest_group));

    stored_group stored(points.size());
    std::ranges::transform(points, stored.begin(), encode<short_point_record>);
    return write_value(file, static_cast<std::int16_t>(points.size())) &&
           file.write(std::as_bytes(std::span{stored}));
}

} // namespace qor
