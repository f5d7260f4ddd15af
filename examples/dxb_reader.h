#pragma once

// Reading a DXB drawing. It shares no code with the suite's writer, so that each checks the other.

#include "terrain/geometry.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

enum class item_kind { line, line3d, face3d, solid, polyline };

struct drawing_item {
    item_kind kind = item_kind::line;
    std::string layer;
    /// As the file has them: two for a line, four for a face or a solid. A plane item has z 0.
    std::vector<point3> points;
    bool closed = false;       ///< of a polyline
    std::optional<int> colour; ///< the colour number in force, when one was set
};

/// The items in the order of the file. Those before the first layer is named are on layer "0".
using drawing = std::vector<drawing_item>;

struct dxb_error : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Throws `dxb_error` for anything but one whole drawing in real numbers: a file that is cut short
/// or goes on behind its end mark, an unknown or misplaced item, a coordinate that is no number.
drawing parse_dxb(std::string_view bytes);

} // namespace qor
