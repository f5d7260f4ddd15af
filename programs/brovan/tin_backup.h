#pragma once

// The .bak of the current surface: a copy of its .tin, byte for byte.

namespace qor {

/// Copies the open .tin, whose head has been read and whose position stays. The earlier backup
/// gives way only to a whole copy of a sound TIN; anything less ends the run.
void backup_tin_file();

/// Renames the backup over the .tin, which should be closed. When that fails, both stay.
[[nodiscard]] bool restore_tin_backup();

void remove_tin_backup();

} // namespace qor
