#pragma once

// The two things that contours can become. Either way the drawing's single points, which zintar
// left in pnt.tmp, end up in pnt.txt. The files that a run changes are replaced together, once all
// of them are complete, and pnt.tmp is removed with them; the work is then declared saved.

#include "programs/pashin/contour_reader.h"
#include "programs/pashin/conversion.h"

namespace qor {

/// Finishes the commit of a run that was killed while it put its outputs in place: while the spot
/// file lies set aside, the drafts that wait beside the outputs are complete, and take their
/// places; then the spot file goes. Call it before any draft of an output is made.
void finish_interrupted_commit();

/// Replaces pnt.txt.
vertex_counts write_random_points(contour_reader& contours, const conversion_progress& progress);

/// Replaces brk.bin, with one breakline for each chunk that has a segment, and adds the spots to
/// pnt.txt.
vertex_counts write_breaklines(contour_reader& contours, const conversion_progress& progress);

} // namespace qor
