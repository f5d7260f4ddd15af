/*
 * Settles the grid definition in a loop: optional numbers from a file, then the form, then checks,
 * the layer and the node counts, until the grid is accepted. The numbers from the file go into the
 * shared defaults, while the result is gathered in one header that is returned.
 */
#include "programs/ravlok/definition.h"

#include "platform/text.h"
#include "programs/ravlok/grid_form.h"
#include "support/defaults.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/dxb.h"
#include "terrain/screens.h"

#include <cmath>

namespace qor {
namespace {

// A grid of exactly 1000 nodes passes without a question; 1001 asks.
constexpr int most_nodes_unasked = 1000;

/// The user asked for this file's grid, so a file that does not open or does not hold all seven
/// numbers ends the run rather than give another grid.
void read_definition_file(grid_definition& grid) {
    text_reader file = open_data_text(data_file::gcf_dta, run.surface_name);
    std::string word;
    // The order of this list is the order of the numbers in the file.
    for (double* field : {&grid.start_x, &grid.start_y, &grid.end_x, &grid.end_y, &grid.rotation,
                          &grid.cell_size_m, &grid.cell_size_n}) {
        const std::optional<double> value = file.read_word(word) ? parse_real(word) : std::nullopt;
        if (!value)
            fatal_error(formatted("Unable to read the seven numbers of the grid definition in %s",
                                  get_fname(run.surface_name, data_file::gcf_dta).c_str()));
        *field = *value;
    }
}

void settle_cell_sizes(grid_header& header) {
    for (double* size : {&header.cell_size_m, &header.cell_size_n}) {
        *size = std::abs(*size);
        // A size of -5 has become 5 by now. NaN passes this comparison and is refused later by
        // compute_grid_counts.
        if (*size < smallest_cell_size) fatal_error("X or Y grid spacing too small");
    }
}

bool is_accepted(const grid_header& header) {
    const std::int64_t total = node_total(header);
    return !defaults.general.interactive || total <= most_nodes_unasked ||
           ask_continue("            Number of Grid Pts. = " + std::to_string(total));
}

} // namespace

gcf_mode gcf_mode_of(const arguments& args) {
    // Switches behind the mode leave it as it is.
    std::size_t count = args.size();
    // With five entries and a switch as the last, count falls to 4 and args[3] is still taken as
    // the mode. The loop stops at 4, so args[3] needs its own switch test below.
    while (count > 4 && is_switch(args[count - 1]))
        --count;
    const bool given = (count == 4 || count == 5) && !is_switch(args[3]);
    return given && to_int(args[3]) == 1 ? gcf_mode::read_file : gcf_mode::ignore_file;
}

double vertical_base() {
    const double base = defaults.tin.base_elevation;
    return base == 0 ? dtm.header.min_z : base;
}

grid_header settle_definition(gcf_mode mode, binary_file& drawing) {
    grid_header header{.tin_min_z = dtm.header.min_z, .tin_max_z = dtm.header.max_z};
    header.surface_name = run.surface_name;
    do {
        // Being inside the loop, this puts the file's numbers back each time a large grid is
        // declined.
        if (mode == gcf_mode::read_file) read_definition_file(defaults.thrd.grid);
        grid_form(header, grid_layout::grid_3d);
        if (!std::isfinite(vertical_base())) fatal_error("Invalid vertical base.");
        dxb_layer(drawing, defaults.thrd.grid_layer.str());
        // Must come before the counting, which divides by these sizes and may replace them.
        settle_cell_sizes(header);
        compute_grid_counts(header, defaults.general.grid_cells);
    } while (!is_accepted(header));
    return header;
}

} // namespace qor
