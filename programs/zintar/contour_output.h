#pragma once

// The files that zintar writes for pashin: the surface's contours, and its single points.

#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "platform/text_file.h"
#include "terrain/contour_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qor {

/// Both files grow as drafts, and those of an earlier run stay as they are until
/// `complete`. Whatever cannot be written ends the run.
class contour_output {
public:
    contour_output();

    void begin_contour();
    void add_vertex(const point3& vertex);
    void end_contour();
    bool has_contours() const { return contour_position_ != 0; }

    /// The point file comes into being with its first point.
    void add_spot(const point3& spot);

    /// Puts both in place and declares the run's work saved.
    void complete();

private:
    void write_contour_header();
    template <class Layout> void write(const Layout& value);
    void seek(std::int64_t position);

    draft_file contour_draft_;
    binary_file contours_;
    contour_file_header header_;
    std::int64_t contour_position_ = 0;
    contour_size vertex_count_ = 0;

    std::optional<draft_file> spot_draft_;
    text_writer spots_;
};

} // namespace qor
