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

/// Disks that fill up at places spread over the writing of a file of `whole` bytes, the last one
/// at its final byte.
inline std::vector<long> full_disks(long least, long whole) {
    std::vector<long> sizes;
    for (long size = least; size < whole - 1; size += (whole - least) / 16)
        sizes.push_back(size);
    sizes.push_back(whole - 1);
    return sizes;
}

} // namespace qor::test
