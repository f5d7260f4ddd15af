#pragma once

// From the entities of a drawing to contours: each POLYLINE becomes one, its arcs made of straight
// pieces and its first vertex repeated when it is closed.

#include "programs/tembris/dxf_file.h"
#include "programs/zintar/contour_output.h"
#include "programs/zintar/layers.h"

#include <functional>
#include <optional>

namespace qor {

struct conversion_options {
    std::optional<layer_list> layers; ///< none: every layer
    /// A 2D polyline or vertex that has no elevation at all lies at 0. Otherwise such a polyline is
    /// passed over, and such a vertex ends the run.
    bool zero_elevations_valid = false;
    bool extract_points = false; ///< POINT entities are taken too
};

/// Converts all the entities, at the first of which `dxf` stands. `on_polyline` is told the number
/// of every POLYLINE that is met, whether or not it is taken.
void convert_entities(dxf_files& dxf, const conversion_options& options, contour_output& output,
                      const std::function<void(long)>& on_polyline);

} // namespace qor
