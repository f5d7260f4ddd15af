// project: drapes line segments over the grid of a surface and draws them as 3D lines.

#include "platform/console.h"
#include "platform/draft_file.h"
#include "platform/text.h"
#include "programs/project/drape.h"
#include "programs/project/projection_screen.h"
#include "programs/project/segment_file.h"
#include "support/defaults.h"
#include "terrain/data_files.h"
#include "terrain/dxb.h"
#include "terrain/run.h"
#include "terrain/screens.h"

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 1, "Usage -- project <project name> <surface name>");
    init_screen();
    show_title("3D Projection Utility");
    read_defaults(defaults.general, defaults.tin, defaults.thrd);
    show_projection_screen();
    // Taken after the screen, where an interactive run may have changed the layer. The drawing and
    // the closing steps then share one name.
    const std::string layer = defaults.thrd.projection_layer.str();

    stored_grid grid{run.surface_name};
    segment_file segments{run.surface_name};
    // A drawing that fails leaves the earlier one; the grid can always drape the segments again.
    const draft_file draft{get_fname(run.surface_name, data_file::prj_dxb), durability::cached};
    binary_file drawing = draft.create();
    if (!drawing.is_open()) fatal_error("Unable to open file " + draft.target());
    dxb_header(drawing);
    dxb_layer(drawing, layer);

    const auto draw = [&](const segment& piece) { dxb_line3d(drawing, piece.first, piece.second); };
    while (segments.next_line()) {
        // Blank and refused lines advance the number too, so it follows the text and not the count
        // of segments drawn.
        show_entity_number(segments.line_number());
        const std::optional<segment> line = segments.line_segment();
        // An empty `line` was dealt with in line_segment and gets no second warning. A segment
        // that starts on the grid and runs off it is drawn as far as the edge, also without a
        // warning.
        if (line && !drape_segment(*line, grid, draw))
            console_print(formatted("\nWARNING! Segment %-ld starts outside the grid - skipped",
                                    segments.line_number()));
    }

    // The drawing has to be finished before commit_work puts the draft in the target's place.
    dxb_close(drawing);
    // A true result from commit_work means failure.
    if (commit_work({&draft}, layer)) fatal_error("Unable to replace file " + draft.target());
    finish(layer);
}
