// ravlok: lays a regular grid over a surface, stores the elevations of its nodes and draws it.

#include "platform/text.h"
#include "programs/ravlok/definition.h"
#include "programs/ravlok/grid_file.h"
#include "programs/ravlok/grid_outputs.h"
#include "programs/ravlok/grid_screen.h"
#include "programs/ravlok/grid_view.h"
#include "support/defaults.h"
#include "terrain/dtm.h"
#include "terrain/dxb.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"
#include "terrain/surface.h"

#include <utility>

namespace qor {
namespace {

// Presets the file, fills in the nodes as the pass delivers them, and writes the header last.
void write_nodes(binary_file& file, const grid_header& header) {
    const auto write_grid_node = [&](int row, int column, double elevation) {
        // Each node is written at its own offset, because every other row arrives backwards.
        if (!write_value_at(file, node_offset(row, column, header), elevation))
            fatal_error("Writing to grid file");
    };

    if (!run.g_switch) show_node_total(header);
    // `preset_grid_file` writes from the current position, so the file must stand behind the space
    // for the header.
    if (!file.seek(first_node_offset)) fatal_error("Error seeking in binary gridfile: main");
    preset_grid_file(file, header.rows, header.columns);
    // The switch to plotting waits until the file has its full length, so a disk too full for it
    // ends the run before that.
    if (run.g_switch) {
        init_screen();
        set_plot_scale();
    }
    elevate_grid_nodes(header, {vertical_base(), defaults.tin.vertical_scale},
                       grid_status_mode::percent_only, write_grid_node);
    write_grid_header(file, header);
    if (!run.g_switch) show_pass_complete();
}

std::optional<double> skirt_bottom() {
    // An empty result means no skirts at all, which differs from skirts down to elevation 0.
    if (!defaults.general.skirts) return std::nullopt;
    // The same base about which `write_nodes` stretches the elevations; a point at the base stays
    // there whatever the scale.
    return vertical_base();
}

void make_grid(gcf_mode mode, bool plotting) {
    grid_outputs outputs;
    dxb_header(outputs.drawing());
    show_title("3D Grid Generator");
    show_surface_summary();
    show_grid_status_heading();

    const grid_header header = settle_definition(mode, outputs.drawing());
    // Set only once the definition is settled, so that the form still appears in text mode.
    run.g_switch = plotting;
    write_nodes(outputs.grid(), header);
    // The view reads its elevations from the grid file, so the nodes must be written first and the
    // file must still be open.
    write_grid_view(outputs.drawing(), outputs.grid(), header, skirt_bottom());
    // Until this call both files are drafts, and a run that ends earlier leaves the previous grid
    // and drawing in place.
    outputs.keep(defaults.thrd.grid_layer.str());
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 2, "Usage: ravlok <project> <surface>");
    // The defaults must be read before the next line, which takes its batch setting from them.
    read_defaults(defaults.general, defaults.tin, defaults.thrd);
    decline_in_batch(defaults.general.batch.grid);

    // A plotting run starts in text mode like any other, for the surface and the form.
    const bool plotting = std::exchange(run.g_switch, false);
    init_screen();
    if (!select_surface(run.surface_name))
        fatal_error(formatted("No dtm files found for project: %s, surface: %s",
                              run.project_name.c_str(), run.surface_name.c_str()));
    // `plotting` is passed on because `run.g_switch` was cleared above; `make_grid` sets it again.
    make_grid(gcf_mode_of(args), plotting);

    free_dtm();
    close_tin_files();
    finish(defaults.thrd.grid_layer.str());
}
