#pragma once

// The two screens on which the user works through the faults of a surface. Both return at Esc, or
// when the last fault has been deleted, and with it the file.

namespace qor {

/// Lists, shows, describes, prints and deletes faults. Ends the run when the file holds none.
void fault_editor();

/// Whether the fault file holds a fault for the editor to show.
bool has_faults_to_edit();

/// The same without describing and printing.
void delete_faults_screen();

} // namespace qor
