#pragma once

// Choosing the entities of a drawing by a fence. Nothing is cut: a line is written whole when some
// of it lies on the kept side, and so is each segment of a polyline, which falls into runs of such
// segments; an arc is judged by the points that stand for it. A point or a block reference goes by
// its place, and a mesh is written whole when any vertex is kept. Each is judged where the drawing
// shows it in the model, and written as it came. Every entity drawn on a sheet, whatever its type,
// is copied group for group, since the fence lies in the model. In the model, entities of the other
// types are left out.

#include "programs/tembris/dxf_file.h"
#include "programs/tembris/fence.h"

#include <string>

namespace qor {

inline constexpr std::string_view dxf_write_failure = "Error Writing to DXF File. Disk Full?";

/// Writes what is kept of the entities and then the end of the drawing, counting on the console.
/// The input of `dxf` was opened from `input_path` and stands at its first entity.
void clip_entities(dxf_files& dxf, const std::string& input_path, const fence& area,
                   placement kept_side);

} // namespace qor
