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

/// Merges the text into the section file, all of it or nothing, and then deletes it. Does nothing
/// when there is no text.
void scan_section_input(const std::string& text_path, const std::string& binary_path);

/// None unless the next line holds "x,y". Whatever follows either number is ignored.
std::optional<point3> read_endpoint(text_reader& text);

// Each of these ends the run when a group cannot be read.

name_list load_group_names(section_file& file);
std::optional<xs_group_head> find_group_head(section_file& file, std::string_view name);
std::optional<xs_group_head> find_last_group_head(section_file& file);

} // namespace qor
