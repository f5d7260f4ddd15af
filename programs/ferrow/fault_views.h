#pragma once

// What the editor, the delete screen and the print menu all show: the list of faults, the lines
// that name the current one, its vertices, and the help on the keys.

#include "programs/ferrow/fault_list.h"
#include "programs/ferrow/fault_store.h"

namespace qor {

/// An open fault file that has faults, and the user's place among them.
struct fault_browser {
    fault_store store;
    fault_list list;

    const fault_index_entry& current() const { return store.index[list.current]; }
};

/// Clears the work area and draws the page.
void draw_fault_list(const fault_browser& faults);
/// The same, for the print menu when something else has stood in the list's place.
void clear_fault_list(const fault_browser& faults);

/// Makes the move of `key`, in the list and on the screen. False for a key that is no move.
bool move_in_list(fault_browser& faults, key_code key);

/// The current fault's number and description: on rows 3 and 4, and on rows 1 and 2.
void show_fault_title(const fault_browser& faults);
void show_fault_heading(const fault_browser& faults);

/// Pages through the vertices of the current fault, and draws the list again.
void show_fault_vertices(fault_browser& faults);

void key_help();

} // namespace qor
