#pragma once

// Following a straight segment across the TIN, read-only, one edge at a time:
//
//     segment_walk walk;
//     if (trace_start(walk, line))
//         while (trace_next(walk)) {
//             ... walk.crossing lies between walk.walk_current and walk.walk_next ...
//             trace_advance(walk);
//         }
//
// A vertex that lies on the segment is passed on its right. Every edge on that side of it is then
// one step, each with the vertex as its `crossing`; and a segment along an edge is followed in the
// triangles to the right of it. Whether such a place belongs to the surface is a question for
// `locate_surface_triangle`, since the triangles on the left touch it too.

#include "terrain/geometry.h"
#include "terrain/triangle.h"

namespace qor {

/// One walk. It pins its triangles, so reset it or let it go before the TIN is freed.
struct segment_walk {
    segment walk_segment; ///< clipped to the extents
    segment walk_edge;    ///< the edge looked at last: after a step, the one that was crossed
    point3 crossing;      ///< where the last step crossed, with the edge's elevation there
    bool crossed_at_vertex = false;

    triangle_pin walk_previous;
    triangle_pin walk_current;
    triangle_pin walk_next;
    int walk_entry_edge = 0; ///< the edge through which `walk_current` was entered

    bool walk_first_step = true;
    bool walk_outside = false; ///< the segment misses the extents, or has left through the hull
    int walk_count = 0;        ///< 0 at the start; the caller's to count with
    int steps = 0;
};

/// Clips `line` and finds the triangle in which it starts, searching from `walk_current` when the
/// last walk left one. That triangle becomes `walk_current`; null when the line misses the extents.
tin_triangle* trace_start(segment_walk& walk, const segment& line);

/// The triangle across the edge through which the segment leaves `walk_current`; it becomes
/// `walk_next`. Null when the segment ends before that edge or on it, or leaves the TIN.
tin_triangle* trace_next(segment_walk& walk);

/// Moves into `walk_next`: `trace_entry_edge`, and each triangle takes the place before.
void trace_advance(segment_walk& walk);

/// Sets `walk_entry_edge` to the edge of `walk_next` that leads back to `walk_current`.
void trace_entry_edge(segment_walk& walk);

/// Lets go of the triangles.
void trace_reset(segment_walk& walk);

/// Cuts `walk_segment` down to the extents, their border included; an end that moves gets z 0.
void clip_to_extents(segment_walk& walk);

/// Makes an edge of `triangle` the `walk_edge` and tells how the segment meets it.
segment_class trace_classify_edge(segment_walk& walk, const tin_triangle& triangle, int edge);
/// Moves `walk_edge` back from edge `edge` of `triangle` to the edge before it.
void trace_back_edge(segment_walk& walk, const tin_triangle& triangle, int edge);

void trace_check_memory(const segment_walk& walk);

} // namespace qor
