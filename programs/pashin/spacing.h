#pragma once

// The spacing of a contour's vertices: weeding takes out those that add nothing to its shape, and
// supplementing divides the segments that are too long for good triangles.

#include "support/defaults_blocks.h"
#include "terrain/geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace qor {

/// Consecutive vertices of one contour.
using contour_chunk = std::vector<point3>;

using point_sink = std::function<void(const point3&)>;

/// The project's factors in the units of one drawing. A distance of 0 turns its step off.
struct vertex_spacing {
    double weed_distance = 0;
    double weed_angle = 0; ///< radians
    double supplement_distance = 0;
};

double extents_diagonal(const rectangle& extents);

/// Without linear weeding there is no supplementing either.
vertex_spacing spacing_for(const tin_block& factors, const rectangle& extents);

/// Removes each vertex that is nearer than `distance` to both of its neighbours and bends the
/// contour by less than `angle`. The ends stay. Returns how many were removed.
std::size_t weed_vertices(contour_chunk& chunk, double distance, double angle);

/// Into how many pieces the segment falls when it is halved until none is longer than `distance`;
/// 1 when that is 0. It is a real since absurd factors make it larger than any integer.
double supplement_pieces(const point3& a, const point3& b, double distance);

/// Writes the ends of `pieces` equal pieces: the points behind `a`, up to and including `b`.
void supplement_segment(const point3& a, const point3& b, std::int64_t pieces,
                        const point_sink& write);

/// Inserts a point for each whole `spacing` between the vertex `before` and its predecessor,
/// evenly spread and at the predecessor's elevation. `spacing` must be positive.
void insert_even_points(contour_chunk& chunk, std::size_t before, double spacing);

} // namespace qor
