#pragma once

// A surface's contour file (ctr.bin), which zintar writes and pashin reads. The header is followed
// by the contours, up to the end of the file: each is a `contour_size` and that many `point3`.

#include "platform/layout.h"
#include "terrain/geometry.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qor {

/// The file's name behind that of the surface.
inline constexpr std::string_view contour_file_ending = "ctr.bin";
/// The text file in which the drawing's single points wait until pashin adds them to pnt.txt.
inline constexpr std::string_view spot_file_ending = "pnt.tmp";

struct contour_file_header {
    /// The Ctrl-Z stops whoever types the file out as a text.
    fixed_text<28> title{std::to_array("QOR DTM CONTOUR DATA 1.0\r\n\x1a")};
    rectangle extents{1e30, 1e30, -1e30, -1e30}; ///< of every vertex in the file
    spare_bytes<64> spare{};
};

template <class Io> constexpr void transfer(Io& io, contour_file_header& h) {
    io(h.title, h.extents, h.spare);
}
static_assert(layout_size<contour_file_header> == 124);

/// The number of vertices in a contour. A closed one repeats its first vertex at the end.
using contour_size = std::int32_t;

} // namespace qor
