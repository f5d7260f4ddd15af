#pragma once

// The names of groups, sections and surfaces, as text files give them: one to a line.

#include "platform/text_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

using name_list = std::vector<std::string>;

void append_name_node(name_list& names, std::string_view name);
bool name_in_list(const name_list& names, std::string_view name);

/// The next line, cut to the longest name; none at the end of the text.
std::optional<std::string> read_name(text_reader& text);

/// The surfaces that the project's surfaces.txt names, each as long as its line. An empty line
/// names none.
name_list read_surface_list();

inline bool surface_in_list(const name_list& surfaces, std::string_view name) {
    return name_in_list(surfaces, name);
}

} // namespace qor
