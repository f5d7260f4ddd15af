// morvat: the elevations of given points on one surface and their differences on others, or with
// /W the trails of water drops from those points.

#include "platform/draft_file.h"
#include "platform/text.h"
#include "programs/morvat/passes.h"
#include "programs/morvat/query_screen.h"
#include "support/defaults.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/dxb.h"
#include "terrain/run.h"
#include "terrain/screens.h"
#include "terrain/surface.h"

namespace qor {
namespace {

void open_surface(const std::string& name) {
    if (!select_surface(name))
        fatal_error(formatted("Unable to find dtm files for project: %s, surface: %s",
                              run.project_name.c_str(), name.c_str()));
    run.surface_name = name;
}

point_reader open_points(std::string_view surface) {
    const std::string path = get_fname(surface, data_file::ran_dta);
    point_reader points{path, point_reader::fields::xy};
    if (!points.is_open()) fatal_error("Unable to open random data file " + path);
    return points;
}

[[noreturn]] void trace_water_drops(const std::string& surface) {
    // A drawing that fails leaves the earlier one; the surface can always trace the drops again.
    const draft_file draft{run.project_dir + "drainage.dxb", durability::cached};
    binary_file drawing = draft.create();
    if (!drawing.is_open()) fatal_error("Unable to open drainage file for output");
    dxb_header(drawing);

    init_screen();
    show_title("Water Drop Trail Utility");
    open_surface(surface);
    show_query_screen(false);
    ask_water_drop_layer();
    const std::string layer = defaults.ran.water_drop_layer.str();
    dxb_layer(drawing, layer);

    point_reader points = open_points(surface);
    draw_trails(points, drawing);
    dxb_close(drawing);
    if (commit_work({&draft}, layer)) fatal_error("Unable to replace file " + draft.target());
    finish(layer);
}

[[noreturn]] void query_elevations(const std::vector<std::string>& surfaces, bool with_switches) {
    init_screen();
    show_title("Random Point Utility");

    // Asking for just two surfaces, the drawing program files the points under the second.
    const bool two_surfaces = surfaces.size() == 2 && !with_switches;
    const std::string& owner_of_points = two_surfaces ? surfaces.back() : surfaces.front();
    if (two_surfaces) second_surface.second_surface_name = owner_of_points;
    open_surface(owner_of_points);
    show_query_screen(two_surfaces);
    point_reader points = open_points(owner_of_points);

    query_results results;
    open_surface(surfaces.front());
    write_elevations(points, surfaces.size() > 1 || with_switches, results);
    for (const std::string& surface : std::span{surfaces}.subspan(1)) {
        open_surface(surface);
        write_comparison(results);
    }
    results.keep();
    finish();
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 1, "Usage: morvat <project> <surface>");
    std::vector<std::string> surfaces = surface_arguments(args);
    if (surfaces.empty()) surfaces.push_back(run.surface_name);

    read_defaults(defaults.general, defaults.tin, defaults.ran);

    if (has_switch(args, 'W')) trace_water_drops(surfaces.front());
    query_elevations(surfaces, args.size() > 2 + surfaces.size());
}
