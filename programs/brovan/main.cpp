// brovan: draws a surface's TIN and its border.

#include "platform/draft_file.h"
#include "platform/text.h"
#include "programs/brovan/border_view.h"
#include "programs/brovan/tin_backup.h"
#include "programs/brovan/tin_view.h"
#include "programs/brovan/view_screens.h"
#include "terrain/data_files.h"
#include "terrain/dxb.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {
namespace {

void open_surface() {
    init_dtm();
    if (!open_tin_files(file_mode::read))
        fatal_error(formatted("Unable to find DTM files for project %s, surface %s",
                              run.project_name.c_str(), run.surface_name.c_str()));
    read_dtm_header(dtm.tin_file);
    if (dtm.header.point_count > 0 && !is_triangle_offset(first_triangle_offset))
        fatal_error("Reading tin file");
    init_dtm_mem();
    plot.view_window = dtm.header.extents;
}

/// Both views read every triangle and vertex, so a damaged surface is told before either is drawn.
void check_surface(view_scope scope) {
    if (draws_border(scope))
        check_tin_files();
    else if (draws_tin(scope))
        check_tin_files(max_point_slots + 1, empty_tin::allowed);
}

/// Draws the surface, and keeps the drawing together with the backup that a border view makes, so
/// that a run which fails or is cut short leaves both as they were.
[[noreturn]] void write_drawing(view_scope scope) {
    check_surface(scope);
    // A drawing that fails leaves the earlier one; the surface can always draw it again.
    const draft_file draft{get_fname(run.surface_name, data_file::msh_dxb), durability::cached};
    const draft_file backup = tin_backup_draft();
    binary_file drawing = draft.create();
    if (!drawing.is_open()) fatal_error("Unable to open tin dxb file for writing");
    dxb_header(drawing);
    if (draws_tin(scope)) write_tin_view(drawing, scope);
    if (draws_border(scope)) {
        copy_tin_file(backup);
        load_first_triangle();
        write_border_view(drawing);
    }
    dxb_close(drawing);
    close_tin_files();

    const std::string result = result_text(scope);
    const draft_file* failed = draws_border(scope) ? commit_work({&draft, &backup}, result)
                                                   : commit_work({&draft}, result);
    if (failed == &backup) fatal_error("Unable to create backup file");
    if (failed) fatal_error("Unable to replace file " + draft.target());
    finish(result);
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    start_run(args, 2, "Usage: brovan <project name> <surface name>");
    const view_scope scope = has_switch(args, 'E') ? view_scope::redraw : view_scope::whole_surface;
    read_view_defaults();
    decline_in_batch(defaults.general.batch.viewer);

    init_screen();
    show_title("TIN Viewing Utility");
    open_surface();
    if (!run.g_switch) {
        show_surface_summary();
        if (defaults.general.interactive && scope != view_scope::redraw) edit_view_defaults();
        show_view_summary(scope);
    }
    write_drawing(scope);
}
