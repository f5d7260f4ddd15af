// durnel: copies the surveyed points of a drawing into a surface's random point file.

#include "platform/text.h"
#include "programs/durnel/export_screen.h"
#include "programs/durnel/point_export.h"
#include "support/defaults.h"
#include "support/directories.h"
#include "terrain/data_files.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <utility>

namespace qor {
namespace {

constexpr std::string_view usage = "Usage: durnel <dwgname> <project> <surface> <type> <APPEND>";
constexpr std::size_t append_argument = 5;

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    init_screen();
    // Here the project comes second, behind the drawing, and err.log belongs in its directory. The
    // common command line takes the project first, and checks the drawing's name like a surface's,
    // since it becomes a path too.
    if (args.size() > 2) run.project_dir = project_directory(args[2]);
    arguments project_first = args;
    if (args.size() > 2) std::swap(project_first[1], project_first[2]);
    start_run(project_first, append_argument, usage);
    // Also when it begins with a slash, which the command line takes for a switch.
    check_name(args[1]);
    const std::string& project = args[2];
    // A mistyped answer is not to replace the point file.
    const std::string& append = args[append_argument];
    if (append != "0" && append != "1") fatal_error(usage);

    draw_export_window(project);
    get_defaults(defaults.general, project);
    decline_in_batch(defaults.general.batch.converters);

    const std::int64_t written = export_points(
        {.drawing = args[1], .surface = args[3], .type = to_int(args[4]), .append = append == "1"});
    show_written_count(written);
    if (defaults.general.interactive) wait_for_user();
    finish();
}
