#pragma once

// The print settings, which lie in the general and the printer block of `defaults`.

#include <string>

namespace qor {

/// Between the project's defaults file and `defaults`. A failure is shown, and the run goes on.
void load_print_settings();
void store_print_settings();

/// Runs the PRINT OPTIONS form and stores the settings.
void edit_print_options();

/// Lists the settings in the work area.
void show_print_settings(const std::string& site_description);

} // namespace qor
