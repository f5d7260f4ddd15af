#pragma once

// The files of a surface in the layout of an earlier release.

#include "tests/harness/project.h"
#include "tests/harness/tin_layout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qor::test {

struct surface_bytes {
    std::string tin;
    std::string pnt;

    bool operator==(const surface_bytes&) const = default;
};

/// The surface with `patch` written over the bytes of its .tin at `offset`.
inline surface_bytes patched(surface_bytes surface, std::size_t offset, std::string_view patch) {
    surface.tin = patched(std::move(surface.tin), offset, patch);
    return surface;
}

/// A triangle of release 11.0 and earlier, whose vertex numbers are of 16 bits, as is the number of
/// a point. The fields from the twins on are as they are now.
struct old_triangle {
    static constexpr int link = 3 * 2;
    static constexpr int size = tin_layout::triangle::size - link;
};

/// A current surface as the release `version` would have written it.
inline surface_bytes aged(const surface_bytes& current, double version) {
    using namespace tin_layout;
    const bool has_surface_record = version == 0 || version >= 11;
    const int start = has_surface_record ? head::size : head::surface;
    surface_bytes old{bytes_of(version) +
                      current.tin.substr(head::point_count, start - head::point_count)};
    for (std::size_t at = head::size; at < current.tin.size(); at += triangle::size) {
        for (const int vertex : {0, 1, 2})
            old.tin += current.tin.substr(at + triangle::vertex + 4 * vertex, 2);
        for (const int edge : {0, 1, 2}) {
            const auto link = number_at<std::int32_t>(current.tin, at + triangle::link + 4 * edge);
            old.tin += bytes_of(
                link == 0 ? 0 : start + (link - head::size) / triangle::size * old_triangle::size);
        }
        old.tin += current.tin.substr(at + triangle::twin, triangle::size - triangle::twin);
    }
    for (std::size_t at = 0; at < current.pnt.size(); at += point::size)
        old.pnt +=
            current.pnt.substr(at, point::number + 2) + current.pnt.substr(at + point::count, 2);
    return old;
}

} // namespace qor::test
