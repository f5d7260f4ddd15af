#pragma once

// What quendle shows and asks. With /G there is no window, no summary and no names.

#include "programs/quendle/names.h"

#include <string>
#include <string_view>

namespace qor {

void start_section_screen();

/// The summary of the current surface, and the headings of the two steps that follow it.
void show_surface_screen();
void show_scanning_heading();
void show_cutting_heading();

void show_section_names(std::string_view group, std::string_view section);

enum class group_action { add, replace };

/// What is to become of an incoming group. A name that is not yet `known` joins that list. About
/// any other the user decides: its group is replaced, or `name` becomes one that is not known.
group_action resolve_group_name(name_list& known, std::string& name);

} // namespace qor
