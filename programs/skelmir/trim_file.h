#pragma once

// The trim file .trm: the offsets of the triangles that the last trim took, for the next to undo.
// It counts only while the header has its `trimmed_flag`: beside a TIN without it, as a first trim
// killed between its renames leaves one, it is stale, passed over and replaced or removed. A
// trimmed TIN without a trim file has nothing to undo: a new trim starts from it as it is, and an
// edit only clears the flag. Listing a triangle that is not trimmed does no harm.

#include "platform/draft_file.h"
#include "platform/layout.h"

#include <string>
#include <vector>

namespace qor {

using trim_list = std::vector<file_offset>;

std::string trim_file_path();

/// Whether the TIN carries a trim that its trim file can still undo: the header has its flag and
/// the file is there.
bool trim_to_undo();

/// Clears the marks of the listed triangles in the open .tin, so none may be in memory. Returns
/// those that had one. Ends the run when the file does not open or is cut inside an offset.
trim_list undo_previous_trim();

/// Ends the run when that fails, or when the draft may not replace the present trim file.
void write_trim_file(const draft_file& draft, const trim_list& offsets);

} // namespace qor
