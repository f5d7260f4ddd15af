#pragma once

// Splitting a ring into convex pieces. One piece is grown from the lowest corner, out of the
// corners that can be seen from there. What it leaves of the ring are pockets, each a ring again.

#include "programs/tembris/ring.h"

#include <vector>

namespace qor {

using piece_list = std::vector<ring>;

/// Convex rings that do not overlap and together cover exactly `corners`, which may run in either
/// direction. A ring that is convex already, or touches itself, is its own only piece.
piece_list decompose_ring(const ring& corners);

/// A piece by the places of its corners in a simple counter-clockwise ring, the first not repeated.
using corner_places = std::vector<std::size_t>;

/// The piece that grows from `start`, a lowest corner: every corner that it can see and that keeps
/// the piece convex, and last the corner before `start`, which may not.
corner_places grow_convex_piece(std::size_t start, const ring& corners);

/// Makes such a piece convex by dropping the corners that follow a reflex one.
corner_places drop_reflex_vertices(const corner_places& piece, const ring& corners);

/// For each edge of each piece, whether a later piece has it too.
std::vector<std::vector<bool>> mark_shared_edges(const piece_list& pieces);

/// Empties the list and gives its memory back.
void free_piece_list(piece_list& pieces);

} // namespace qor
