#pragma once

// Reads the contour file in chunks, so that a contour of any length needs little memory.

#include "platform/binary_file.h"
#include "programs/pashin/spacing.h"
#include "terrain/contour_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

inline constexpr std::size_t longest_chunk = 1000;

/// Ends the run when the file does not open, is no contour file, breaks off, or holds a count or
/// a coordinate that cannot be right.
class contour_reader {
public:
    explicit contour_reader(std::string_view path);

    const rectangle& extents() const { return header_.extents; }
    /// How many contours have been begun.
    std::int64_t contour_count() const { return contour_count_; }

    /// Replaces `chunk` with the next one; false at the end of the file. After a full chunk the
    /// contour goes on with that chunk's last vertex. A contour without vertices is an empty chunk.
    bool read_chunk(contour_chunk& chunk);

private:
    [[noreturn]] void fail(const char* fault) const;
    void begin_contour();
    point3 read_vertex();

    std::string path_;
    binary_file file_;
    contour_file_header header_;
    std::int64_t contour_count_ = 0;
    contour_size vertices_left_ = 0;
    std::optional<point3> carried_vertex_;
};

} // namespace qor
