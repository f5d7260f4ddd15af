#include "programs/quendle/section_input.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "programs/quendle/section_screen.h"
#include "terrain/run.h"

namespace qor {
namespace {

constexpr std::string_view group_keyword = "GROUP";
constexpr std::string_view group_not_written = "Unable to write group header.";
constexpr std::string_view last_section_not_written = "Unable to write out section header.";

std::vector<xs_group_head> read_groups(section_file& file) {
    chain<xs_group_head> groups = file.read_chain<xs_group_head>(file.file_head().first_group);
    if (groups.broken) fatal_code(error_code::writing, "Unable to read group.");
    return std::move(groups.records);
}

std::optional<std::string> read_capital_name(text_reader& text) {
    const std::optional<std::string> name = read_name(text);
    return name ? std::optional{upper_case(*name)} : std::nullopt;
}

/// The sections up to the next group or the end of the text.
std::vector<xs_section_head> read_sections(text_reader& text, std::string_view group) {
    std::vector<xs_section_head> sections;
    while (const std::optional<std::string> name = read_capital_name(text)) {
        if (name == group_keyword) break;
        show_section_names(group, *name);
        const std::optional<point3> start = read_endpoint(text);
        if (!start) fatal_error("Error reading endpoint 1");
        const std::optional<point3> end = read_endpoint(text);
        if (!end) fatal_error("Error reading endpoint 2");
        sections.emplace_back(xs_section_head{.line = {*start, *end}}).name = *name;
    }
    return sections;
}

/// Appends a group without sections to the file and to the chain of groups.
xs_group_head append_group(section_file& file, std::string_view name) {
    xs_group_head group{.own_offset = file.end()};
    group.name = name;
    if (std::optional<xs_group_head> last = find_last_group_head(file)) {
        last->next = group.own_offset;
        file.write(*last, group_not_written);
    } else {
        xs_file_head head = file.file_head();
        head.first_group = group.own_offset;
        file.write(head, "Unable to write file header.");
    }
    file.write(group, group_not_written);
    return group;
}

/// Appends the sections, which take the place of those that the group had.
void give_sections(section_file& file, xs_group_head group, std::vector<xs_section_head> sections) {
    group.first_section = sections.empty() ? 0 : file.end();
    file.write(group, group_not_written);
    for (xs_section_head& section : sections) {
        const bool is_last = &section == &sections.back();
        section.own_offset = file.end();
        if (!is_last)
            section.next =
                static_cast<file_offset>(section.own_offset + layout_size<xs_section_head>);
        file.write(section, is_last ? last_section_not_written : "Unable to write section header.");
    }
}

void merge_groups(text_reader& text, section_file& file) {
    name_list known = load_group_names(file);
    if (!read_name(text)) fatal_error("Error Reading Group : Line 1");

    while (std::optional<std::string> name = read_capital_name(text)) {
        const xs_group_head group = resolve_group_name(known, *name) == group_action::replace
                                        ? find_group_head(file, *name).value()
                                        : append_group(file, *name);
        give_sections(file, group, read_sections(text, *name));
    }
}

} // namespace

void scan_section_input(const std::string& text_path, const std::string& binary_path) {
    text_reader text{text_path};
    if (!text.is_open()) return;
    section_file file{binary_path};
    if (!file.is_open())
        fatal_error(formatted("Unable to open file <%s>, for writing", binary_path.c_str()));

    show_scanning_heading();
    merge_groups(text, file);

    // A text that outlived its merge would be merged twice.
    const interrupt_pause together;
    file.keep(last_section_not_written);
    if (!remove_file(text_path))
        fatal_error(formatted("Unable to delete file <%s>.", text_path.c_str()));
}

std::optional<point3> read_endpoint(text_reader& text) {
    std::string line;
    if (!text.read_line(line)) return std::nullopt;
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) return std::nullopt;

    std::string_view x_text = std::string_view{line}.substr(0, comma);
    std::string_view y_text = std::string_view{line}.substr(comma + 1);
    const std::optional<double> x = scan_real(x_text);
    const std::optional<double> y = scan_real(y_text);
    if (!x || !y || !is_usable_end({*x, *y})) return std::nullopt;
    return point3{*x, *y};
}

name_list load_group_names(section_file& file) {
    name_list names;
    for (const xs_group_head& group : read_groups(file))
        append_name_node(names, group.name.str());
    return names;
}

std::optional<xs_group_head> find_group_head(section_file& file, std::string_view name) {
    for (const xs_group_head& group : read_groups(file))
        if (group.name.str() == name) return group;
    return std::nullopt;
}

std::optional<xs_group_head> find_last_group_head(section_file& file) {
    const std::vector<xs_group_head> groups = read_groups(file);
    return groups.empty() ? std::nullopt : std::optional{groups.back()};
}

} // namespace qor
