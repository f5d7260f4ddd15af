#include "programs/olbrick/old_projects.h"

#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "programs/olbrick/default_values.h"
#include "programs/olbrick/dialogue.h"
#include "programs/olbrick/tin_conversion.h"
#include "support/defaults.h"
#include "support/directories.h"
#include "terrain/surface_renames.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string_view>

namespace qor {
namespace {

constexpr std::size_t longest_project_name = 5;
constexpr int exit_out_of_memory = 255;

struct copied_file {
    std::string old_ending;
    std::string new_ending;
    std::string_view announcement;
};

const std::array<copied_file, 3> data_texts{{
    {"pnt.txt", "pnt.txt", "\tCopying random point file."},
    {"flt.txt", "flt.txt", "\tCopying user defined fault file."},
    {"brk.txt", "brk.txt", "\tCopying breakline file."},
}};

const std::array<copied_file, 2> definitions{{
    {"sct.dta", ".xst", "\tCopying cross section definition file."},
    {"gcf.pgn", "gcf.pgn", "\tCopying volume subsite definitions."},
}};

/// The bases are the paths of the project's files without their endings.
struct project_paths {
    std::string directory;
    std::string old_base;
    std::string new_base;
};

/// The name becomes that of a directory, so it must not lead anywhere else.
bool is_plain_name(std::string_view name) {
    return name.find_first_of("\\:.") == std::string_view::npos;
}

[[noreturn]] void end_for_lack_of_memory(std::string_view message) {
    print_line(message);
    exit_program(exit_out_of_memory);
}

bool copy_whole(const project_paths& project, const copied_file& file) {
    const std::string from = project.old_base + file.old_ending;
    const std::string to = project.new_base + file.new_ending;
    if (!file_exists(from)) return true;

    print_line(file.announcement);
    const draft_file draft{to};
    if (copy_file(from, draft.path()) && draft.keep()) return true;
    print_error_line("Error. Unable to copy <" + from + "> to <" + to + ">");
    return false;
}

bool convert_or_report(const std::string& source, const std::string& target) {
    if (convert_tin_file(source, target)) return true;
    print_line("Error Converting Old DTM Files.");
    return false;
}

bool bring_surface(const project_paths& project) {
    const std::string old_tin = project.old_base + ".tin";
    const std::string new_tin = project.new_base + ".tin";
    if (!file_exists(old_tin)) return true;
    if (file_exists(new_tin)) {
        print_line("\tWARNING! TIN files already exist in " + project.directory +
                   ". File not converted.");
        return true;
    }
    print_line("\tCopying TIN files.");
    print_line("\tConverting old TIN files.");
    return convert_or_report(old_tin, new_tin);
}

/// Whether the two files hold the same bytes.
bool same_bytes(const std::string& first, const std::string& second) {
    binary_file a{first, file_mode::read};
    binary_file b{second, file_mode::read};
    if (!a.is_open() || !b.is_open() || a.size() != b.size()) return false;
    std::array<std::byte, 4096> from_a{};
    std::array<std::byte, 4096> from_b{};
    for (;;) {
        const std::size_t length = a.read(from_a);
        if (b.read(from_b) != length ||
            !std::equal(from_a.begin(), from_a.begin() + length, from_b.begin()))
            return false;
        if (length < from_a.size()) return true;
    }
}

/// A new text that is its old one byte for byte was copied by a run that was cut short; any
/// other is the surveyor's.
bool is_own_copy(const project_paths& project, const copied_file& text) {
    return same_bytes(project.old_base + text.old_ending, project.new_base + text.new_ending);
}

bool copy_data_texts(const project_paths& project) {
    const auto is_there = [&](const copied_file& text) {
        return file_exists(project.new_base + text.new_ending);
    };
    const auto is_others = [&](const copied_file& text) {
        return is_there(text) && !is_own_copy(project, text);
    };
    if (std::ranges::any_of(data_texts, is_others)) {
        print_line("\tWARNING! Data files exist in " + project.directory +
                   ". Files not converted.");
        return true;
    }
    // A copy that fails takes back the others of this run, so that the project is as it was.
    const interrupt_pause together;
    std::vector<const copied_file*> copied;
    for (const copied_file& text : data_texts) {
        if (is_there(text)) continue;
        if (!copy_whole(project, text)) {
            for (const copied_file* done : copied)
                remove_file(project.new_base + done->new_ending);
            return false;
        }
        copied.push_back(&text);
    }
    return true;
}

/// A run that was killed leaves its drafts behind.
void remove_drafts(const project_paths& project) {
    const auto remove_draft = [&](const copied_file& file) {
        remove_file(draft_file::path_for(project.new_base + file.new_ending));
    };
    std::ranges::for_each(data_texts, remove_draft);
    std::ranges::for_each(definitions, remove_draft);
}

} // namespace

std::string old_data_dir(const std::string& drive) {
    return drive + "\\yarv\\data\\";
}

std::vector<std::string> find_old_projects(const std::string& directory) {
    const out_of_memory_message no_room{"Unable to allocate queue", end_for_lack_of_memory};
    const std::vector<std::string> files = list_files(directory);
    std::vector<std::string> projects;
    std::set<std::string> seen;
    for (const copied_file& text : data_texts) {
        const std::string ending = upper_case(text.old_ending);
        for (std::size_t length = 1; length <= longest_project_name; ++length) {
            for (const std::string& file : files) {
                const std::string name = file.substr(0, length);
                if (upper_case(file) == upper_case(name) + ending && is_plain_name(name) &&
                    seen.insert(upper_case(name)).second)
                    projects.push_back(name);
            }
        }
    }
    return projects;
}

bool convert_project(const std::string& old_directory, const std::string& name) {
    const project_paths project{.directory = data_dir() + name,
                                .old_base = old_directory + name,
                                .new_base = project_directory(name) + name};
    bool complete = true;
    if (!directory_exists(project.directory) && !create_directory(project.directory)) return false;
    // Also for a directory that a run cut short before its defaults file was written.
    if (!file_exists(defaults_path(name))) complete = create_project_defaults(name);
    remove_drafts(project);

    print_line("Project: " + name);
    const std::string new_tin = project.new_base + ".tin";
    make_surface_whole(project.new_base);
    const bool had_surface = file_exists(new_tin);
    complete &= bring_surface(project);
    complete &= copy_data_texts(project);
    if (had_surface) complete &= convert_or_report(new_tin, new_tin);
    for (const copied_file& file : definitions)
        if (!file_exists(project.new_base + file.new_ending)) complete &= copy_whole(project, file);
    return complete;
}

bool create_directory(const std::string& path) {
    if (make_directory(path)) return true;
    print_line("Unable to create directory <" + path + ">.");
    return false;
}

} // namespace qor
