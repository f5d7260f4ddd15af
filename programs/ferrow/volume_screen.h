#pragma once

// The surroundings of a screen on which volumes between pairs of surfaces would be computed.
// No option of the fault editor opens such a screen.

namespace qor {

/// The lines between the three areas, and the key line.
void draw_volume_frame();

void volume_key_help();

/// For a key that has nothing to do.
void no_action();

} // namespace qor
