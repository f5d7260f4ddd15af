// skelmir: edits a surface's TIN from its command file or, given a diameter, trims it.

#include "platform/text.h"
#include "programs/brovan/tin_backup.h"
#include "programs/skelmir/edit_file.h"
#include "programs/skelmir/edit_screens.h"
#include "programs/skelmir/working_copy.h"
#include "support/defaults.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <algorithm>
#include <optional>

namespace qor {
namespace {

constexpr std::size_t surface_argument = 2;

/// The diameter of a trim: the first argument behind the surface that is not a switch. None for an
/// edit.
std::optional<double> trim_diameter(const arguments& args) {
    const auto given = std::find_if_not(args.begin() + surface_argument + 1, args.end(), is_switch);
    if (given == args.end()) return std::nullopt;
    const std::optional<double> diameter = parse_real(*given);
    if (!diameter || *diameter <= 0)
        fatal_error(formatted("Invalid trim diameter <%s>", given->c_str()));
    return diameter;
}

void open_surface() {
    init_dtm();
    // For update, though only copies are written: a protected surface is not to be replaced.
    if (!open_tin_files(file_mode::update)) fatal_error("Unable to open dtm files");
    read_dtm_header(dtm.tin_file);
    // With a vertex beyond the point slots, a new point would be written over it.
    check_tin_files(dtm.surface.point_slots);
    dtm.next_point_number = dtm.surface.point_slots;
    init_dtm_mem();
    plot.view_window = dtm.header.extents;
}

void edit_surface() {
    show_edit_labels();
    if (trim_to_undo() && !ask_to_edit_trimmed_tin()) fatal_error("User Abort");
    dtm.header.trimmed_flag = 0;
    working_copy copy;
    load_first_triangle();
    apply_edit_file();
    copy.save_edit();
}

void trim_surface(double trim_diameter) {
    show_trim_labels(trim_diameter);
    working_copy copy;
    copy.save_trim(trim_tin(trim_diameter));
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 2, "Usage: skelmir <project> <surface>");
    read_defaults(defaults.general, defaults.tin);
    init_screen();
    show_title("TIN Editing Utility");
    const std::optional<double> diameter = trim_diameter(args);

    open_surface();
    if (run.g_switch)
        set_plot_scale();
    else
        show_surface_summary();

    if (diameter)
        trim_surface(*diameter);
    else
        edit_surface();

    show_status("Press any key to continue ...");
    wait_for_key();
    finish();
}
