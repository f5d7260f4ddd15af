#pragma once

// The check that a surface's files pass before a program trusts them: a walk follows links, a
// reading front to back follows vertex numbers, and neither may be led astray by a torn or
// damaged file.

#include "platform/binary_file.h"

#include <string>
#include <vector>

namespace qor {

/// Whether a .tin that holds no triangle passes: a reading of its records front to back then has
/// nothing to do, while a walk has nowhere to start.
enum class empty_tin { damaged, allowed };

struct tin_damage {
    std::string what;       ///< empty when the files are sound
    std::vector<bool> used; ///< which point numbers the triangles use
};

/// Reads every triangle of `tin`. Every link must lead back across the same edge, and every
/// vertex number must be below `numbers` and within the `stored_points` records of the .pnt. The
/// shape of the TIN, and points that no triangle uses, are free.
tin_damage find_tin_damage(binary_file& tin, int numbers, int stored_points, empty_tin empty);

} // namespace qor
