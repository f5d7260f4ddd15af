#pragma once

// Making one surface after another the current TIN, for reading.

#include "terrain/triangle.h"

#include <string>
#include <string_view>

namespace qor {

struct surface_selection {
    std::string last_selected_surface;
    bool opened = false;
};
inline surface_selection selection;

/// Drops the current TIN and loads the named one; false when its files do not open. Without
/// `force`, naming the surface that was selected last only repeats the answer.
[[nodiscard]] bool select_surface(std::string_view name, bool force = true);

/// Reads the head of the open files, for read-only use, and loads a triangle to start from.
tin_triangle& load_surface();

/// Whether both files of a surface open, once made whole as `open_tin_files` does. The current
/// surface is not disturbed.
bool surface_exists(std::string_view name);

} // namespace qor
