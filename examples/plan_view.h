#pragma once

// A drawing as seen from above, north up, with a legend of its layers and a scale bar.

#include "examples/dxb_reader.h"
#include "examples/project_layers.h"

#include <string>

namespace qor {

/// The text of an SVG picture. Faces are filled, and all lines are drawn over them. The legend
/// adds each layer's note to its name, and the scale bar names `unit`, that of the coordinates.
std::string plan_view_svg(const drawing& items, const layer_notes& notes = {},
                          std::string_view unit = "m");

} // namespace qor
