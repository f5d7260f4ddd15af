#pragma once

#include "platform/text.h"
#include "tests/harness/site_variants.h"

namespace qor::test {

inline std::string query_text(const site& places) {
    std::string text;
    for (const point3& place : places)
        text += formatted("%.17g %.17g\r\n", place.x, place.y);
    return text;
}

/// Places all over the extents of a surface and around them.
inline site places_around(const disk_tin& tin, int count) {
    return moved(scattered(count, tin.extents.max_x - tin.extents.min_x + 10, 7),
                 {tin.extents.min_x - 5, tin.extents.min_y - 5});
}

} // namespace qor::test
