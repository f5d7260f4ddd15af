// pashin: turns a surface's contours into random points or breaklines.

#include "programs/pashin/contour_reader.h"
#include "programs/pashin/conversion_screen.h"
#include "programs/pashin/factors.h"
#include "programs/pashin/outputs.h"
#include "support/defaults.h"
#include "support/keys.h"
#include "terrain/data_files.h"
#include "terrain/run.h"
#include "terrain/screens.h"

// Runs the conversion from the arguments to the saved output. An interrupted commit is finished
// before this run makes drafts of its own, and the defaults must be loaded before the form, the
// check and the choice of output use them. The contour file is opened after the factors have
// passed, and by the time the statistics appear the output is in place. The wait for a key is left
// out when the project is not interactive.
int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 2, "Usage: pashin <project name> <surface name>");
    finish_interrupted_commit();
    init_screen();
    show_title("Contour Conversion Utility");
    // Without them the wrong one of the two outputs might be replaced.
    if (!get_defaults(defaults.general, run.project_name) ||
        !get_defaults(defaults.tin, run.project_name))
        fatal_error("Unable to get the project defaults.");

    edit_contour_defaults();
    check_contour_factors();
    show_contour_factors();

    contour_reader contours{get_fname(run.surface_name, contour_file_ending)};
    const conversion_progress progress = progress_on_screen();
    const vertex_counts counts = defaults.general.contour_data
                                     ? write_breaklines(contours, progress)
                                     : write_random_points(contours, progress);

    show_statistics(counts);
    if (defaults.general.interactive) {
        show_continue_prompt();
        wait_for_key();
    }
    finish();
}
