// quendle: cuts the project's cross sections through one surface, or with /M through several.

#include "platform/paths.h"
#include "platform/text.h"
#include "programs/quendle/cutting.h"
#include "programs/quendle/section_input.h"
#include "programs/quendle/section_layout.h"
#include "programs/quendle/section_screen.h"
#include "support/defaults.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/run.h"
#include "terrain/surface.h"

#include <memory>

namespace qor {
namespace {

name_list surfaces_to_cut(const arguments& args) {
    const name_list named = surface_arguments(args);
    if (run.m_switch) {
        if (name_list listed = read_surface_list(); !listed.empty()) return listed;
        if (named.empty()) fatal_error("No surfaces passed to section generator.");
    }
    return {named.empty() ? "" : named.front()};
}

[[noreturn]] void fail_to_find(const std::string& name) {
    fatal_error(formatted("No dtm files found for project: %s, surface: %s",
                          run.project_name.c_str(), name.c_str()));
}

/// Before anything is taken in or cut: a run that stopped at a later surface would have changed
/// the sections already. A profile is found by the name of its surface, so a longer name than its
/// record holds would share the profile of another surface.
void check_surfaces(const name_list& surfaces) {
    for (const std::string& name : surfaces) {
        if (name.size() > longest_name)
            fatal_error(formatted("Surface name <%s> is longer than %zu characters.", name.c_str(),
                                  longest_name));
        if (!surface_exists(name)) fail_to_find(name);
    }
}

/// The section file of the run, with the new sections of the text when there is one. Without a
/// text, it must exist.
std::unique_ptr<section_file> open_sections(const std::string& text_path,
                                            const std::string& binary_path) {
    finish_used_input(text_path, {binary_path});
    const bool has_text = text_reader{text_path}.is_open();
    if (!has_text && !file_exists(binary_path))
        fatal_error(
            formatted("Unable to open binary cross section file <%s>.", binary_path.c_str()));
    auto file = std::make_unique<section_file>(binary_path);
    if (!file->is_open())
        fatal_error(formatted(has_text ? "Unable to open file <%s>, for writing"
                                       : "Unable to open binary cross section file <%s>.",
                              binary_path.c_str()));
    return file;
}

/// Every surface's profiles and the new sections go into one copy of the section file, which is
/// kept at the end together with the removal of the text.
void cut_surfaces(const name_list& surfaces) {
    const std::string text_path = get_fname(run.project_name, ".xst");
    const std::string binary_path = get_fname(run.project_name, ".xsb");
    std::unique_ptr<section_file> file;
    std::optional<std::string> merged_text;

    for (const std::string& name : surfaces) {
        if (!select_surface(name)) fail_to_find(name);
        run.surface_name = name;
        show_surface_screen();
        if (!file) {
            file = open_sections(text_path, binary_path);
            if (scan_section_input(text_path, *file)) merged_text = text_path;
        }
        cut_all_sections(*file);
        close_tin_files();
    }
    file->commit("Writing section point.", merged_text);
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 1, "Usage: quendle <project name>");
    const name_list surfaces = surfaces_to_cut(args);

    read_defaults(defaults.general, defaults.tin);
    start_section_screen();
    check_surfaces(surfaces);

    cut_surfaces(surfaces);
    finish();
}
