#pragma once

// What morvat shows and asks.

#include "terrain/geometry.h"

#include <optional>
#include <string_view>

namespace qor {

/// The summary of the current surface and the heading below it.
void show_query_screen(bool two_surfaces);

/// Reads the heads of the current surface and of `second_surface_name` and shows them side by side.
void show_two_surfaces();

/// Asks until the layer has a valid name, and stores it in the project's defaults.
void ask_water_drop_layer();

/// The label of the record counter. `again` wipes the count of the pass before.
void show_record_label(bool again);
void show_record_count(long record);

/// Holds the warning for a point that has no answer.
void show_out_of_bounds(const point3& point, std::optional<long> record);

} // namespace qor
