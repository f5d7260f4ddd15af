#pragma once

// The editor's print menu: reports of all faults or of one, and the print options.

#include "programs/ferrow/fault_views.h"

namespace qor {

/// Goes on in the list that the editor has drawn, until Esc.
void print_menu(fault_browser& faults);

} // namespace qor
