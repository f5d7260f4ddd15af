/*
 * Reads names from text, one to a line, each ending at its first NUL if it has one. The lists keep
 * duplicates and the order of the text, and are searched with regard to case.
 */
#include "programs/quendle/names.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "programs/quendle/section_layout.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {

void append_name_node(name_list& names, std::string_view name) {
    const out_of_memory_message no_room{"Out of memory."};
    names.emplace_back(name);
}

bool name_in_list(const name_list& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

std::optional<std::string> read_name(text_reader& text) {
    std::string line;
    // Without a NUL, find gives npos and longest_name is the smaller. An empty line gives an empty
    // name, which is not the end of the text.
    if (text.read_line(line)) return line.substr(0, std::min(line.find('\0'), longest_name));
    if (text.failed()) fatal_code(error_code::reading);
    return std::nullopt;
}

name_list read_surface_list() {
    const std::string path = run.project_dir + "surfaces.txt";
    text_reader text{path};
    if (!text.is_open())
        fatal_error(formatted("Unable to open file <%s>, for reading.", path.c_str()));

    // Whole, so that a name too long for a profile is refused rather than taken for another.
    name_list surfaces;
    std::string line;
    while (text.read_line(line))
        if (const std::string name = line.substr(0, line.find('\0')); !name.empty())
            append_name_node(surfaces, name);
    // The loop stops at a failure just as at the end, so only this test tells them apart.
    if (text.failed()) fatal_code(error_code::reading);
    return surfaces;
}

} // namespace qor
