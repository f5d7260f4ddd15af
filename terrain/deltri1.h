#pragma once

// Breaklines: segments forced into the triangulation as fixed edges.
// Everything here needs `write_back_switch` on, and may page.

#include "terrain/triangle.h"

namespace qor {

/// A segment through more triangles than this is refused.
inline constexpr int most_crossed_triangles = 1001;

/// How an attempt to force a segment in ended. One that is refused removes no triangle and leaves
/// every fixed edge as it was.
enum class breakline_result {
    inserted,           ///< it is a fixed edge now
    no_length,          ///< its ends are one vertex
    through_vertex,     ///< a third vertex lies on it
    too_many_triangles, ///< it passes through more than `most_crossed_triangles`
    cannot_fill,        ///< the hole it would leave cannot be filled by cutting ears
    crosses_fixed_edge, ///< it would cut through a fixed edge, which stays
};

/// Makes the segment from the vertex `a` to `b` a fixed edge, and brings the triangles beside it
/// back into the surface. `b` is inserted first when it is not a vertex yet. A segment that is
/// refused for more than one reason gets the first that lies on its way from `b`.
breakline_result insert_breakline(triangle_list& stack, tin_point& a, tin_point& b);

/// Marks an edge that has a neighbour as fixed, on both sides.
void fix_edge(tin_triangle& triangle, int edge);

/// Clears the neighbours' links to the triangle; its own links stay.
void detach_triangle(tin_triangle& triangle);

struct dump_options {
    bool locations = false;
    bool numbers = false;
    bool links = false;
    bool edge_flags = false;
};

/// Appends a listing of the stack, newest first, to debug.txt in the current directory.
void dump_tri_stack(const triangle_list& stack, dump_options with);

} // namespace qor
