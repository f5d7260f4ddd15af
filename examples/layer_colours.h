#pragma once

// A colour for each layer of a drawing. Layers whose names differ only in a closing number, such
// as the ranges of a surface, form a series and are graded from the lowest number to the highest.

#include "examples/dxb_reader.h"

#include <string>
#include <vector>

namespace qor {

struct layer_colour {
    std::string layer;
    std::string colour;  ///< "#rrggbb"
    bool graded = false; ///< one of a series
};

/// The layers in the order in which they first appear, but each series together and ascending.
std::vector<layer_colour> choose_layer_colours(const drawing& items);

} // namespace qor
