#include "programs/quendle/section_input.h"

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

/// "x,y", with blanks around either number, and within the reach of a section.
std::optional<point3> endpoint_of(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = parse_real(line.substr(0, comma));
    const std::optional<double> y = parse_real(line.substr(comma + 1));
    if (!x || !y || !is_usable_end({*x, *y})) return std::nullopt;
    return point3{*x, *y};
}

/// The text being merged, its lines counted so that a complaint can say where.
class section_text {
public:
    section_text(text_reader& text, std::string_view path) : text_{text}, path_{path} {}

    std::optional<std::string> read_name() {
        std::optional<std::string> name = qor::read_name(text_);
        if (name) ++line_;
        return name;
    }

    std::optional<std::string> read_capital_name() {
        const std::optional<std::string> name = read_name();
        return name ? std::optional{upper_case(*name)} : std::nullopt;
    }

    /// A line that is not "x,y" ends the run: a number read as far as it goes would put the
    /// section elsewhere.
    point3 read_endpoint(int which) {
        std::string line;
        if (!text_.read_line(line)) {
            if (text_.failed()) fatal_code(error_code::reading);
            fatal_error(formatted("Error reading endpoint %d", which));
        }
        ++line_;
        if (const std::optional<point3> end = endpoint_of(line)) return *end;
        fatal_error(
            formatted("Error reading endpoint %d: line %ld of <%s>.", which, line_, path_.c_str()));
    }

    /// A text that gives no group has come to the wrong file, or only in part.
    [[noreturn]] void fail_without_group() const {
        fatal_error(formatted("Error Reading Group : Line %ld of <%s>.", line_ + 1, path_.c_str()));
    }

private:
    text_reader& text_;
    std::string path_;
    long line_ = 0;
};

/// The sections up to the next group or the end of the text.
std::vector<xs_section_head> read_sections(section_text& text, std::string_view group) {
    std::vector<xs_section_head> sections;
    while (const std::optional<std::string> name = text.read_capital_name()) {
        if (name == group_keyword) break;
        show_section_names(group, *name);
        const point3 start = text.read_endpoint(1);
        const point3 end = text.read_endpoint(2);
        sections.emplace_back(xs_section_head{.line = {start, end}}).name = *name;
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

void merge_groups(section_text& text, section_file& file) {
    name_list known = load_group_names(file);
    if (!text.read_name()) text.fail_without_group();

    bool any_group = false;
    while (std::optional<std::string> name = text.read_capital_name()) {
        any_group = true;
        const xs_group_head group = resolve_group_name(known, *name) == group_action::replace
                                        ? find_group_head(file, *name).value()
                                        : append_group(file, *name);
        give_sections(file, group, read_sections(text, *name));
    }
    if (!any_group) text.fail_without_group();
}

} // namespace

bool scan_section_input(const std::string& text_path, section_file& file) {
    text_reader text{text_path};
    if (!text.is_open()) return false;
    show_scanning_heading();
    section_text lines{text, text_path};
    merge_groups(lines, file);
    return true;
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
