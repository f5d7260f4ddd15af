// quendle: cuts the project's cross sections through one surface, or with /M through several.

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

void cut_surface(const std::string& name) {
    if (!select_surface(name)) fail_to_find(name);
    run.surface_name = name;
    show_surface_screen();

    const std::string binary_path = get_fname(run.project_name, ".xsb");
    scan_section_input(get_fname(run.project_name, ".xst"), binary_path);
    cut_all_sections(binary_path);
    close_tin_files();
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

    for (const std::string& surface : surfaces)
        cut_surface(surface);
    finish();
}
