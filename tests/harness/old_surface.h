#pragma once

// The files of a surface in the layout of an earlier release.

#include "tests/harness/project.h"

#include <cstdint>
#include <string>

namespace qor::test {

struct surface_bytes {
    std::string tin;
    std::string pnt;

    bool operator==(const surface_bytes&) const = default;
};

/// A current surface as the release `version` would have written it.
inline surface_bytes aged(const surface_bytes& current, double version) {
    const bool has_surface_record = version == 0 || version >= 11;
    const int start = has_surface_record ? 192 : 69;
    surface_bytes old{bytes_of(version) + current.tin.substr(8, start - 8)};
    for (std::size_t at = 192; at < current.tin.size(); at += 31) {
        for (const int vertex : {0, 4, 8})
            old.tin += current.tin.substr(at + vertex, 2);
        for (const int edge : {12, 16, 20}) {
            const auto link = number_at<std::int32_t>(current.tin, at + edge);
            old.tin += bytes_of(link == 0 ? 0 : start + (link - 192) / 31 * 25);
        }
        old.tin += current.tin.substr(at + 24, 7);
    }
    for (std::size_t at = 0; at < current.pnt.size(); at += 30)
        old.pnt += current.pnt.substr(at, 26) + current.pnt.substr(at + 28, 2);
    return old;
}

} // namespace qor::test
