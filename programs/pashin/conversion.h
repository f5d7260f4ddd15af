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

/// What the pass tells of its progress, as it goes.
struct conversion_progress {
    /// Before the first chunk is read.
    std::function<void()> begin = [] {};
    /// After each chunk is read: how many contours have been begun.
    std::function<void(std::int64_t)> contour_reached = [](std::int64_t) {};
    /// After each chunk that has vertices: how many have been processed so far.
    std::function<void(std::int64_t)> vertices_processed = [](std::int64_t) {};
};

/// Uses the factors of `defaults.tin`.
vertex_counts convert_contours(contour_reader& contours, const contour_output& output,
                               const conversion_progress& progress = {});

} // namespace qor
