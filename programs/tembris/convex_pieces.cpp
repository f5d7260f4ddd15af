/*
 * Covers a ring with convex pieces by working through a stack of rings still to be cut. Each round
 * grows a piece from the lowest corner of one ring, visiting corners in ring order and keeping
 * those that can be seen and leave the outline convex. Wherever the finished piece skips corners,
 * the chord across the gap closes off a pocket, which goes back on the stack. The cutting relies
 * on counter-clockwise rings whose last point repeats the first.
 */
#include "programs/tembris/convex_pieces.h"

#include "platform/process.h"

#include <algorithm>
#include <utility>

namespace qor {
namespace {

std::size_t corner_count(const ring& corners) {
    return corners.size() - 1;
}

/// Which corners of a counter-clockwise ring can be seen from one of its convex corners.
class lookout {
public:
    lookout(const ring& corners, std::size_t place) : corners_{corners}, place_{place} {}

    bool sees(std::size_t target) {
        const std::size_t count = corner_count(corners_);
        const point3& eye = corners_[place_];
        // The target must lie strictly inside the angle at the eye, so a corner in line with
        // either edge there counts as unseen. The index `place_ + 1` needs no wrapping because the
        // ring repeats its first corner at the end.
        if (exact_turn(eye, corners_[place_ + 1], corners_[target]) <= 0 ||
            exact_turn(corners_[(place_ + count - 1) % count], eye, corners_[target]) <= 0)
            return false;

        // What hides a corner mostly lies next to what hid the one before, so the search spreads
        // from there in both directions. That keeps spirals and combs quick.
        for (std::size_t tried = 0; tried < count; ++tried) {
            // Even tries step forward and odd ones backward. With five edges the offsets are 0, 4,
            // 1, 3, 2, so each edge is tried once and the starting point affects only the speed,
            // not the answer.
            const std::size_t offset = tried % 2 == 0 ? tried / 2 : count - 1 - tried / 2;
            const std::size_t edge = (last_obstacle_ + offset) % count;
            if (!hides(edge, target)) continue;
            last_obstacle_ = edge;
            return false;
        }
        return true;
    }

private:
    bool hides(std::size_t edge, std::size_t target) const {
        // The last edge ends at corner 0, not at its repeated copy, so that the comparisons of
        // places below recognise it. Edges that touch either end of the sight line would always
        // meet it and must not count.
        const std::size_t end = edge + 1 == corner_count(corners_) ? 0 : edge + 1;
        return edge != place_ && edge != target && end != place_ && end != target &&
               segments_meet({corners_[place_], corners_[target]}, {corners_[edge], corners_[end]});
    }

    const ring& corners_;
    std::size_t place_;
    std::size_t last_obstacle_ = 0;
};

// Corners in a straight line are allowed, since a turn of zero passes.
bool stays_convex(const corner_places& piece, std::size_t next, const ring& corners) {
    return piece.size() < 2 ||
           exact_turn(corners[piece[piece.size() - 2]], corners[piece.back()], corners[next]) >= 0;
}

/// The corners from `first` to `last`, closed by the chord between the two.
ring pocket_between(const ring& corners, std::size_t first, std::size_t last) {
    ring pocket;
    // Going from 2 to 5 gives the corners 2, 3, 4, 5, 2, still counter-clockwise and closed, as
    // the next round expects.
    for (std::size_t place = first; place != last; place = (place + 1) % corner_count(corners))
        pocket.push_back(corners[place]);
    pocket.insert(pocket.end(), {corners[last], corners[first]});
    return pocket;
}

/// Returns one piece of the ring, and adds the rest of it to `pockets`.
ring cut_piece(const ring& corners, std::vector<ring>& pockets) {
    corner_places places =
        drop_reflex_vertices(grow_convex_piece(lowest_vertex(corners), corners), corners);
    if (places.size() < 3) internal_error();
    places.push_back(places.front());

    ring piece{corners[places.front()]};
    // With six corners and the places 0, 1, 4, 5, 0, only the step from 1 to 4 skips any, and it
    // leaves the pocket 1, 2, 3, 4, 1. A pocket lacks at least one corner of its ring, so the
    // cutting comes to an end.
    for (std::size_t i = 1; i < places.size(); ++i) {
        piece.push_back(corners[places[i]]);
        if (places[i] != (places[i - 1] + 1) % corner_count(corners))
            pockets.push_back(pocket_between(corners, places[i - 1], places[i]));
    }
    return piece;
}

} // namespace

piece_list decompose_ring(const ring& corners) {
    const turn orientation = ring_orientation(corners);
    if (ring_is_convex(corners, orientation) || !ring_is_simple(corners)) return {corners};

    piece_list pieces;
    std::vector<ring> pockets{corners};
    // Reversing a closed ring leaves it closed. Pieces that are cut therefore run
    // counter-clockwise, while a ring returned whole above keeps its direction.
    if (orientation == turn::clockwise) std::ranges::reverse(pockets.front());
    while (!pockets.empty()) {
        // Moved out before the cut, because `cut_piece` appends to `pockets` and could invalidate
        // a reference into it.
        const ring pocket = std::move(pockets.back());
        pockets.pop_back();
        pieces.push_back(cut_piece(pocket, pockets));
    }
    return pieces;
}

corner_places grow_convex_piece(std::size_t start, const ring& corners) {
    const std::size_t count = corner_count(corners);
    lookout from_start{corners, start};
    corner_places piece{start, (start + 1) % count};
    for (std::size_t step = 2; step + 1 < count; ++step) {
        const std::size_t place = (start + step) % count;
        if (stays_convex(piece, place, corners) && from_start.sees(place)) piece.push_back(place);
    }
    piece.push_back((start + count - 1) % count);
    return piece;
}

corner_places drop_reflex_vertices(const corner_places& piece, const ring& corners) {
    corner_places convex;
    // The corners before the last passed this same test while the piece grew, so for such a piece
    // only the last, added untested, can drop out.
    for (const std::size_t place : piece)
        if (stays_convex(convex, place, corners)) convex.push_back(place);
    return convex;
}

std::vector<std::vector<bool>> mark_shared_edges(const piece_list& pieces) {
    constexpr double tolerance = 1e-5;
    std::vector<std::vector<bool>> marks(pieces.size());
    std::vector<segment> later_edges;
    for (std::size_t i = pieces.size(); i-- > 0;) {
        const std::vector<segment> edges = edges_of(pieces[i]);
        for (const segment& edge : edges)
            marks[i].push_back(std::ranges::any_of(later_edges, [&](const segment& later) {
                return same_segment(edge, later, tolerance);
            }));
        // Added only after the piece has been compared, so no edge matches itself. Of two pieces
        // with a common chord, the earlier has it marked and the later does not.
        later_edges.insert(later_edges.end(), edges.begin(), edges.end());
    }
    return marks;
}

void free_piece_list(piece_list& pieces) {
    // Assigning a new list releases the storage, which `clear` would keep.
    pieces = piece_list{};
}

} // namespace qor
