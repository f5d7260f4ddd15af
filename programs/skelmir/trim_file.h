#pragma once

// The trim file .trm: the offsets of the triangles that the last trim took, for the next to undo.
// It counts only while the header has its `trimmed_flag`. Listing a triangle that is not trimmed
// does no harm.

#include "platform/layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor {

using trim_list = std::vector<file_offset>;

std::string trim_file_path();

/// Clears the marks of the listed triangles in the open .tin, so none may be in memory. Returns
/// those that had one. Ends the run when the file is missing or cut inside an offset.
trim_list undo_previous_trim();

/// Writes a trim file under a name of its own. Ends the run when that fails, or when it would not
/// be allowed to take the place of the present one.
void write_trim_file(std::string_view draft_path, const trim_list& offsets);

} // namespace qor
