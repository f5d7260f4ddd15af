#pragma once

// The two screens on which the user works through the faults of a surface. Both return at Esc, or
// when the last fault has been deleted, and with it the file.

namespace qor {

/// Lists, shows, describes, prints and deletes faults.
void fault_editor();

/// The same without describing and printing.
void delete_faults_screen();

} // namespace qor
