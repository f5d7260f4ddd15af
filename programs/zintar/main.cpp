// zintar: turns a surface's drawing of contour lines into the contour file that pashin reads.

#include "platform/text.h"
#include "programs/zintar/conversion.h"
#include "programs/zintar/screen.h"
#include "support/defaults.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

namespace qor {
namespace {

void open_drawing(dxf_files& dxf) {
    if (dxf_open(dxf, get_fname(run.surface_name, data_file::ctr_dxf))) return;
    fatal_code(error_code::not_found, formatted("Unable to open input dxf file <%s%s>ctr.dxf",
                                                run.project_dir.c_str(), run.surface_name.c_str()));
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 2, "Usage: zintar <project name> <surface name>");
    read_defaults(defaults.general);
    decline_in_batch(defaults.general.batch.converters);
    show_heading();

    dxf_files dxf;
    open_drawing(dxf);
    contour_output output;
    const conversion_options options{.layers = chosen_layers(args),
                                     .zero_elevations_valid =
                                         defaults.general.zero_elevations_valid,
                                     .extract_points = defaults.general.extract_points};
    const int row = options.layers ? show_layer_list(*options.layers) : first_report_row;
    show_count_label(row);

    if (!dxf_skip_to_entities(dxf, dxf_header::skipped)) fatal_code(error_code::reading);
    convert_entities(dxf, options, output, [&](long count) { show_contour_count(row, count); });
    dxf_close(dxf);

    // A run that finds nothing to convert fails, and leaves the files of the last one as they are.
    if (!output.has_contours())
        fatal_error(options.layers ? "No contours found on specified layers."
                                   : "No contours found.");
    output.complete();
    finish();
}
