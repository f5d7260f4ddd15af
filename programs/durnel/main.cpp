// durnel: copies the surveyed points of a drawing into a surface's random point file.

#include "platform/text.h"
#include "programs/durnel/export_screen.h"
#include "programs/durnel/point_export.h"
#include "support/defaults.h"
#include "support/directories.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <utility>

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    init_screen();
    // Here the project comes second, behind the drawing, and err.log belongs in its directory.
    if (args.size() > 2) run.project_dir = project_directory(args[2]);
    arguments project_first = args;
    if (args.size() > 2) std::swap(project_first[1], project_first[2]);
    start_run(project_first, 5, "Usage: durnel <dwgname> <project> <surface> <type> <APPEND>");
    const std::string& project = args[2];

    draw_export_window(project);
    get_defaults(defaults.general, project);
    decline_in_batch(defaults.general.batch.converters);

    const std::int64_t written = export_points({.drawing = args[1],
                                                .surface = args[3],
                                                .type = to_int(args[4]),
                                                .append = to_int(args[5]) == 1});
    show_written_count(written);
    if (defaults.general.interactive) wait_for_user();
    finish();
}
