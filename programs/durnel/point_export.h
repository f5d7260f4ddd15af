#pragma once

// The pass over the drawing's points file.

#include <cstdint>
#include <string>

namespace qor {

struct export_request {
    std::string drawing;
    std::string surface;
    int type = 0;
    bool append = false;
};

/// Writes the points asked for into the surface's pnt.txt; in an interactive project the user may
/// name them. A run that fails changes nothing, as when it finds no point, on a line that is too
/// long or is no text, and on a wanted point whose coordinates cannot be read. Once pnt.txt is in
/// place the run's work is saved. Returns how many were written, never 0.
std::int64_t export_points(const export_request& request);

} // namespace qor
