#pragma once

// The pass over the contours: each chunk is weeded, supplemented and handed to an output.

#include "programs/pashin/contour_reader.h"
#include "programs/pashin/spacing.h"

#include <cstdint>
#include <functional>

namespace qor {

struct vertex_counts {
    std::int64_t processed = 0; ///< a vertex that two chunks share counts twice
    std::int64_t deleted = 0;
    std::int64_t added = 0;
    std::int64_t generated = 0;
};

struct contour_output {
    /// Announces a chunk; false when the output has no use for it.
    std::function<bool(const contour_chunk&)> begin_chunk = [](const contour_chunk&) {
        return true;
    };
    point_sink write_point;
};

/// Uses the factors of `defaults.tin` and shows its progress.
vertex_counts convert_contours(contour_reader& contours, const contour_output& output);

void show_statistics(const vertex_counts& counts);

} // namespace qor
