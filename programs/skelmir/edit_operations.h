#pragma once

// The three ways to change the current TIN, which must be open for update. A segment's ends stand
// for the vertices nearest to them. One that cannot be used gets a warning, and the run goes on.

#include "terrain/geometry.h"

namespace qor {

/// The commands taken so far, whether or not they could be carried out.
struct edit_counters {
    long points_added = 0;
    long segments_added = 0;
    long segments_deleted = 0;
    long skipped = 0; ///< lines that no screen counter shows: too few numbers, or no known code
};

/// Gives the point the next number and makes it a vertex, unless it falls on one. Ends the run when
/// the numbers are used up or the point is outside the frame. A point without elevation makes the
/// triangles around it give none, as in a build.
///
/// The header's extents and elevation range stay: what is drawn already was scaled from the lowest
/// elevation, and a redraw has to fit in with it.
void add_point(const point3& position, edit_counters& counters);

/// Makes the segment a fixed edge. One that `insert_breakline` refuses gets a warning and changes
/// nothing, but one whose ends are the same vertex is passed over in silence.
void add_segment(const segment& line, edit_counters& counters);

/// Takes the triangles on both sides of an edge out of the surface. That leaves nothing new
/// to draw, so only the ends as given widen the edit window.
void delete_segment(const segment& line, edit_counters& counters);

enum class skipped_command {
    unreadable, ///< too few numbers
    unknown,    ///< a code that is not one of the three
};

/// Warns that a command is skipped.
void skip_command(edit_counters& counters, skipped_command why);

/// Exchanges the ends when the turn around the second, counter-clockwise from the first to `third`,
/// is less than half a circle.
void order_segment_ends(segment& line, const point3& third);

} // namespace qor
