#pragma once

// A drawing as seen from above, north up, with a legend of its layers and a scale bar.

#include "examples/dxb_reader.h"

#include <string>

namespace qor {

/// The text of an SVG picture. Faces are filled, and all lines are drawn over them.
std::string plan_view_svg(const drawing& items);

} // namespace qor
