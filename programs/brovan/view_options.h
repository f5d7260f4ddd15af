#pragma once

// What is to be drawn, as the blocks `defaults.general` and `defaults.tin` and the switch /E say.

#include "support/defaults.h"
#include "terrain/geometry.h"

#include <span>
#include <string>

namespace qor {

/// A redraw, asked for with /E, is the TIN view of what the last edit changed, and nothing else.
enum class view_scope { whole_surface, redraw };

/// Reads both blocks. An entity type that is none of the four becomes 2D lines, and a range type
/// that is not slope becomes elevation.
void read_view_defaults();

bool draws_tin(view_scope scope);
bool draws_border(view_scope scope);
/// Whether triangles become faces or solids, not lines.
bool draws_faces();
bool draws_skirts();
/// Whether the entity type has elevations.
bool draws_in_3d();
/// Whether the faces of the whole surface are sorted onto range layers.
bool uses_ranges();

/// The first range and as many more as the number of ranges says, 16 at most.
std::span<view_range> ranges_in_use();

/// The stored base elevation, or for 0 the lowest elevation of the current TIN.
double base_elevation();
/// The point with its height above the base elevation multiplied by the vertical scale factor.
point3 point_scaled(const point3& point);

/// What the drawing program is told: the layers of the drawing, one to a line, and before the
/// layer of a redraw the corners of its window.
std::string result_text(view_scope scope);

} // namespace qor
