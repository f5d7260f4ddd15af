/*
 * Shows the progress of the pass over the nodes. The overload here wraps the pass of
 * `grid_pass.h`, handing it a `pass_status` that is called for each node and redraws the
 * percentage only when its rounded figure can change. Labels and the final figure are written
 * separately, before and after the pass.
 */
#include "programs/ravlok/grid_screen.h"

#include "platform/text.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <cmath>
#include <string>

namespace qor {
namespace {

constexpr int label_column = 25;
constexpr int figure_column = 54;
constexpr int completed_row = 15;
constexpr int total_row = 16;
/// Where a pass that warns of nodes outside the TIN shows its percentage.
constexpr int warning_completed_row = 19;

// Holds the state of one pass, so each pass needs a new object.
class pass_status {
public:
    pass_status(std::int64_t total, grid_status_mode mode)
        : total_{static_cast<double>(total)}, warns_{mode == grid_status_mode::with_warning} {}

    void operator()(std::int64_t nodes_done, bool has_elevation) {
        // This comes before the early return below, so a missing node is reported even when the
        // percentage is not redrawn.
        if (warns_ && !has_elevation) show_status("WARNING: GRID NODES OUTSIDE OF TIN");
        const double percent = static_cast<double>(nodes_done) * 100 / total_;
        if (run.g_switch || percent < next_change_) return;
        show_value(warns_ ? warning_completed_row : completed_row, figure_column,
                   formatted("%4.0f%%", percent));
        // Of 1000 nodes, the first shows 0 and sets the limit to 0.5; node 6, at 0.6, shows 1 and
        // sets it to 1.5.
        next_change_ = std::nearbyint(percent) + 0.5;
    }

private:
    double total_;
    bool warns_;
    double next_change_ = 0; ///< below this percentage the figure on the screen is still right
};

} // namespace

void show_grid_status_heading() {
    show_label(13, 32, "3D GRID STATUS");
}

void show_node_total(const grid_header& header) {
    constexpr screen_text labels[] = {{completed_row, label_column, "Completed: "},
                                      {total_row, label_column, "Total Number of Grid Points: "}};
    show_labels(labels);
    show_value(total_row, figure_column, std::to_string(node_total(header)));
}

void elevate_grid_nodes(const grid_header& header, vertical_scaling scaling, grid_status_mode mode,
                        const node_callback& take) {
    // The third argument, a progress callback instead of a mode, selects the overload of
    // `grid_pass.h`; this one does not call itself.
    elevate_grid_nodes(header, scaling, pass_status{node_total(header), mode}, take);
}

void show_pass_complete() {
    // Four characters, as wide as the number in `%4.0f%%`, so a percent sign already shown stays.
    show_value(completed_row, figure_column, " 100");
}

} // namespace qor
