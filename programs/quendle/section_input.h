#pragma once

// New sections, which the drawing program leaves in <project>.xst:
//
//     GROUP
//     main road          the name of a group
//     0+00               the name of a section
//     1000.0,2000.0      its start
//     1080.0,2000.0      its end
//
// More sections may follow, and GROUP in the place of a section's name begins the next group.

#include "programs/quendle/names.h"
#include "programs/quendle/section_file.h"

#include <optional>
#include <string>

namespace qor {

/// Merges the text into the section file, when there is one; `section_file::commit` then removes
/// it. A text that gives no group, or a line where "x,y" belongs that holds anything else, ends the
/// run. Gives whether there was a text.
bool scan_section_input(const std::string& text_path, section_file& file);

// Each of these ends the run when a group cannot be read.

name_list load_group_names(section_file& file);
std::optional<xs_group_head> find_group_head(section_file& file, std::string_view name);
std::optional<xs_group_head> find_last_group_head(section_file& file);

} // namespace qor
