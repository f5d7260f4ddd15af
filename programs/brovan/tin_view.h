#pragma once

// The TIN view: the triangles of the surface as lines, faces or solids. The .tin is read from front
// to back, and neither a triangle nor a point joins the store.

#include "platform/binary_file.h"
#include "programs/brovan/view_options.h"
#include "terrain/triangle.h"

namespace qor {

/// Draws every edge or every triangle of the surface once. A redraw has only the triangles wholly
/// inside the edit window, each with all its edges; it ends the run when there is no such window.
void write_tin_view(binary_file& drawing, view_scope scope);

/// One line: scaled when the entity type has elevations, else in plan.
void write_edge(binary_file& drawing, const point3& from, const point3& to);

/// What the ranges are compared with: the slope in percent, or the mean elevation.
double face_gradient_value(const tin_triangle& face, range_kind kind);

/// Changes to the layer of the first range that holds `value`, or without one to the TIN layer.
/// A range holds its end; only the first also holds its begin.
void write_range_layer(binary_file& drawing, double value);

} // namespace qor
