/*
 * Holds the geometry of weeding and supplementing, all of it on distances in plan. The project's
 * percentages become drawing units first; weeding then thins a chunk in place, while supplementing
 * works on one segment at a time and passes its points to a sink.
 */
#include "programs/pashin/spacing.h"

#include "platform/memory.h"

#include <algorithm>
#include <cmath>

namespace qor {
namespace {

bool is_weed(const point3& before, const point3& vertex, const point3& after, double distance,
             double angle) {
    // A straight run sweeps pi at the vertex, so the difference from pi is the bend. The
    // comparisons are strict, so a distance or an angle of 0 weeds nothing.
    return plane_distance(vertex, before) < distance && plane_distance(vertex, after) < distance &&
           std::abs(swept_angle(vertex, before, after, turn::counter_clockwise) - pi) < angle;
}

} // namespace

double extents_diagonal(const rectangle& extents) {
    return plane_distance({extents.min_x, extents.min_y}, {extents.max_x, extents.max_y});
}

vertex_spacing spacing_for(const tin_block& factors, const rectangle& extents) {
    if (factors.linear_weeding <= 0) return {};
    const double diagonal = extents_diagonal(extents);
    // Linear factors are percentages of the diagonal: extents of 300 by 400 have a diagonal of
    // 500, and a factor of 2 gives a distance of 10.
    return {.weed_distance = diagonal * factors.linear_weeding / 100,
            .weed_angle = std::max(factors.angular_weeding, 0.0) * pi / 180,
            .supplement_distance = diagonal * factors.linear_supplementing / 100};
}

std::size_t weed_vertices(contour_chunk& chunk, double distance, double angle) {
    if (chunk.size() < 3) return 0;
    std::size_t kept = 1;
    // Each vertex is measured against the last one kept, not the last one read, so a row of close
    // vertices cannot vanish as a whole. `kept` never passes `i`, so writing in place leaves the
    // unread vertices intact.
    for (std::size_t i = 1; i + 1 < chunk.size(); ++i)
        if (!is_weed(chunk[kept - 1], chunk[i], chunk[i + 1], distance, angle))
            chunk[kept++] = chunk[i];
    chunk[kept++] = chunk.back();

    const std::size_t removed = chunk.size() - kept;
    chunk.resize(kept);
    return removed;
}

double supplement_pieces(const point3& a, const point3& b, double distance) {
    const double length = plane_distance(a, b);
    double pieces = 1;
    // A length of 100 with a distance of 30 goes from 100 to 50 to 25 and gives 4 pieces.
    while (distance > 0 && length / pieces > distance)
        pieces *= 2;
    return pieces;
}

void supplement_segment(const point3& a, const point3& b, std::int64_t pieces,
                        const point_sink& write) {
    const vector3 way = vector_between(a, b);
    for (std::int64_t i = 1; i < pieces; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(pieces);
        write({a.x + way.x * share, a.y + way.y * share, a.z + way.z * share});
    }
    // Written as given, not computed, so that rounding cannot move the vertex. With 1 piece it is
    // the sole point.
    write(b);
}

void insert_even_points(contour_chunk& chunk, std::size_t before, double spacing) {
    const out_of_memory_message no_room{"Out of RAM: inserting pt "};
    const point3 first = chunk[before - 1];
    const point3 level_end{chunk[before].x, chunk[before].y, first.z};
    // A length of 10 with a spacing of 3 gives 3 points, which cut it into 4 pieces of 2.5.
    // `before` must be at least 1 and name an existing vertex.
    const auto count = static_cast<std::int64_t>(plane_distance(first, level_end) / spacing);

    contour_chunk points;
    supplement_segment(first, level_end, count + 1, [&](const point3& p) { points.push_back(p); });
    // The last point is the segment's end, where the chunk has its own vertex, so it is left out.
    chunk.insert(chunk.begin() + before, points.begin(), points.end() - 1);
}

} // namespace qor
