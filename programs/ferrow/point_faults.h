#pragma once

// Building faults from surveyed points: the user types the points' numbers, one fault an entry.

namespace qor {

/// Adds a standard fault for each entry, until one names no point. An entry none of whose points
/// exists adds nothing. Every entry is on the disk before the next is asked for, and the run has
/// saved its work from then on. False when there is no fault file, none having been added.
bool add_faults_by_point_number();

} // namespace qor
