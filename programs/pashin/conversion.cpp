/*
 * Drives the single pass from reader to output, turning the factors into distances once and then
 * treating each chunk by itself. Weeding comes before supplementing, so points that were added are
 * not weeded again. It keeps both ends of a chunk, so the pieces of a long contour still meet in
 * their shared vertex.
 */
#include "programs/pashin/conversion.h"

#include "support/defaults.h"
#include "terrain/run.h"

namespace qor {
namespace {

/// Of one segment. The smallest factor that the form shows gives 16384, so whatever asks for more
/// than this is damaged, and would fill the disk.
constexpr double most_pieces = 1 << 18;

void write_contour_vertices(const contour_chunk& chunk, double supplement_distance,
                            const contour_output& output, vertex_counts& counts) {
    if (!output.begin_chunk(chunk)) return;
    output.write_point(chunk.front());
    ++counts.generated;
    for (std::size_t i = 1; i < chunk.size(); ++i) {
        const double needed = supplement_pieces(chunk[i - 1], chunk[i], supplement_distance);
        // Tested while still a real, because casting a value beyond the integer's range is
        // undefined.
        if (needed > most_pieces)
            fatal_error("Too many vertices to add.  Raise the linear supplementing factor.");

        const auto pieces = static_cast<std::int64_t>(needed);
        supplement_segment(chunk[i - 1], chunk[i], pieces, output.write_point);
        // The segment's end is a vertex already, so 4 pieces write 4 points but add 3. Segments of
        // 4 and 1 pieces give 6 points with the first vertex, 3 of them added.
        counts.added += pieces - 1;
        counts.generated += pieces;
    }
}

} // namespace

vertex_counts convert_contours(contour_reader& contours, const contour_output& output,
                               const conversion_progress& progress) {
    const vertex_spacing spacing = spacing_for(defaults.tin, contours.extents());
    vertex_counts counts;
    progress.begin();
    for (contour_chunk chunk; contours.read_chunk(chunk);) {
        progress.contour_reached(contours.contour_count());
        // Such a contour has been counted, but its chunk has no front() to write.
        if (chunk.empty()) continue;

        counts.processed += std::ssize(chunk);
        progress.vertices_processed(counts.processed);
        counts.deleted += weed_vertices(chunk, spacing.weed_distance, spacing.weed_angle);
        write_contour_vertices(chunk, spacing.supplement_distance, output, counts);
    }
    return counts;
}

} // namespace qor
