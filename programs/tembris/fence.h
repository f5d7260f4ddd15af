#pragma once

// The questions that are put to a fence: is a point inside, and does some of a segment lie on a
// given side? The fence's own line belongs to the outside. The diagonals between its pieces are no
// part of that line and never show in an answer.

#include "programs/tembris/box_tree.h"
#include "programs/tembris/ring.h"

#include <optional>
#include <vector>

namespace qor {

/// What is this close to an edge lies on it. It is more than the rounding of map coordinates, and
/// far less than the sixth decimal of a drawing.
inline constexpr double edge_reach = 1e-8;

/// The edges of a ring, ready to be searched.
struct outline {
    explicit outline(const ring& corners);

    std::vector<segment> edges;
    box_tree edge_boxes;
};

struct fence {
    /// The ring has three corners or more and does not cross itself.
    explicit fence(const ring& corners);

    outline border;
    std::vector<outline> pieces;
    box_tree piece_boxes;
};

enum class placement { inside, outside, on_edge };

placement point_in_piece(const outline& piece, const point3& p);
/// `inside` or `outside`.
placement point_in_pieces(const fence& area, const point3& p);

/// The first stretch of the segment that lies inside. None when it stays outside, also when it only
/// touches, or when its ends coincide.
std::optional<segment> segment_through_piece(const segment& s, const outline& piece);
std::optional<segment> segment_through_pieces(const segment& s, const fence& area);

/// A quick test that settles most segments of a drawing: when it holds, all of the segment lies on
/// one side. It may fail for a segment that only comes near the fence.
bool clear_of_fence(const segment& s, const fence& area);

/// Whether a segment whose two ends lie on the other side has some point on the side `wanted`.
bool segment_strays_to(placement wanted, const segment& s, const fence& area);

} // namespace qor
