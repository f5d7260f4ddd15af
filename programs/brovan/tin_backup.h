#pragma once

// The .bak of the current surface: a copy of its .tin, byte for byte.

#include "platform/draft_file.h"
#include "terrain/tin_check.h"
#include "terrain/tin_layout.h"

namespace qor {

/// Comes before a view or a backup, so that a torn TIN ends the run with its own message, and never
/// takes the place of its only good copy. Ends the run unless the open TIN passes
/// `find_tin_damage` with vertex numbers below `point_slots`, and each point that it uses reads
/// back as valid.
void check_tin_files(int point_slots = max_point_slots + 1, empty_tin empty = empty_tin::damaged);

/// The draft of the .bak, for a run that keeps the copy together with its other files.
draft_file tin_backup_draft();

/// Copies the open .tin, whose position stays, into the draft. Anything less than a whole copy ends
/// the run, and the earlier backup stays.
void copy_tin_file(const draft_file& backup);

/// Copies the open .tin and keeps the copy at once.
void backup_tin_file();

/// Renames the backup over the .tin, which should be closed. When that fails, both stay.
[[nodiscard]] bool restore_tin_backup();

void remove_tin_backup();

} // namespace qor
