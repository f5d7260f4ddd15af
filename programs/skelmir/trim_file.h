#pragma once

// The trim file .trm: the offsets of the triangles that the last trim took, for the next to undo.
// It counts only while the header has its `trimmed_flag`. Listing a triangle that is not trimmed
// does no harm.

#include "platform/draft_file.h"
#include "platform/layout.h"

#include <string>
#include <vector>

namespace qor {

using trim_list = std::vector<file_offset>;

std::string trim_file_path();

/// Clears the marks of the listed triangles in the open .tin, so none may be in memory. Returns
/// those that had one. Ends the run when the file is missing or cut inside an offset.
trim_list undo_previous_trim();

/// Ends the run when that fails, or when the draft may not replace the present trim file.
void write_trim_file(const draft_file& draft, const trim_list& offsets);

} // namespace qor
