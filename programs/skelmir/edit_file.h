#pragma once

// The edit command file tin.edx, which the drawing program writes. Each line has a code of two
// letters in either case, any one character, and numbers:
//
//     AP x y z          adds a point
//     AL x1 y1 x2 y2    adds a segment
//     DL x1 y1 x2 y2    deletes a segment
//
// An AP without z takes 0. A command with fewer numbers is skipped with a warning, and so is any
// other line, DP among them, that is not blank.

namespace qor {

/// Carries out the commands on the current TIN; the edit window then holds what they changed.
void apply_edit_file();

} // namespace qor
