#include "programs/olbrick/default_values.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/checked_io.h"
#include "support/defaults.h"
#include "support/directories.h"

#include <functional>

namespace qor {
namespace {

void preset(general_block& general) {
    general.description = "QOR Prototype defaults";
    general.precision = 2;
    general.point_data = general.contour_data = general.fault_data = true;
    general.tin_view = general.border_view = general.skirts = true;
    general.section_view_m = general.section_view_n = true;
    general.interactive = true;
    general.grid_cells.hold_upper_point = general.site_cells.hold_upper_point = true;
    general.print = {
        .to_screen = true, .date = true, .title = true, .page_numbers = true, .page_breaks = true};
    general.batch = {.converters = true, .grid = true, .viewer = true};
    // The options of the drawing side that start switched on.
    for (const int bit : {0, 1, 3, 7, 9, 10, 11, 12, 16})
        general.spare_bits[bit] = true;
}

void preset(printer_block& printer) {
    printer.output_file_name = "output.prn";
    printer.printer_device = "LPT1:";
    printer.page_length = 66;
    printer.page_width = 80;
}

void preset(tin_block& tin) {
    tin.linear_weeding = 1;
    tin.angular_weeding = 2;
    tin.linear_supplementing = 10;
    tin.angular_supplementing = 20;
    tin.layer_list_path = acad_dir() + "layers.txt";
    tin.tin_layer = "TIN-VIEW";
    tin.border_layer = "TIN-BDR";
    tin.fault_layer = "TIN-FLT";
    tin.vertical_scale = 1;
    tin.ranges = {{{0, 5}, {5, 10}, {10, 15}, {15, 35}, {35, 100}}};
    for (int number = 1; view_range & range : tin.ranges)
        range.layer = formatted("TIN-RNG%d", number++);
}

void preset(thrd_block& thrd) {
    thrd.grid_layer = "3D-GRID";
    thrd.projection_layer = "3D-PROJ";
    thrd.section_layer_m = "3D-SCTM";
    thrd.section_layer_n = "3D-SCTN";
}

void preset(grdv_block& grdv) {
    grdv.label_options = {1, 1};
    grdv.tolerances = {0.1, 0.1};
    grdv.cut_label_layer = "CUT-LBL";
    grdv.fill_label_layer = "FILL-LBL";
    grdv.cut_tick_layer = "CUT-TCK";
    grdv.fill_tick_layer = "FILL-TCK";
    grdv.factor = 1;
}

void preset(contour_style& style, double interval, std::string_view layer) {
    style.interval = interval;
    style.layer = layer;
}

project_defaults prototype_values() {
    project_defaults values;
    preset(values.general);
    preset(values.printer);
    preset(values.tin);
    preset(values.contour.normal, 2, "CONT-NML");
    preset(values.contour.highlighted, 10, "CONT-HGH");
    preset(values.thrd);
    values.ran.water_drop_layer = "RAN-TRAIL";
    preset(values.grdv);
    preset(values.volume_contour.normal, 1, "VOL-NML");
    preset(values.volume_contour.highlighted, 5, "VOL-HGH");
    values.aeav.section_layer = "AEA-SCT";
    return values;
}

/// Calls `visit(block, name)` for the blocks in the order of the file, until one call fails.
template <class Visit> bool for_all_blocks(Visit visit) {
    project_defaults& d = defaults;
    return visit(d.general, "general") && visit(d.printer, "printer") && visit(d.tin, "dtm-tin") &&
           visit(d.contour, "dtm-contour") && visit(d.thrd, "dtm-thrd") &&
           visit(d.ran, "dtm-ran") && visit(d.grdv, "dtm-grdv") &&
           visit(d.volume_contour, "dtm-grdv") && visit(d.aeav, "dtm-aeav");
}

bool report_not_created(const std::string& path) {
    print_error_line(formatted("Unable to open file <%s>, for read/write in create_default_file.",
                               path.c_str()));
    return false;
}

/// Creates a defaults file with the values that `choose_values` leaves in `defaults`. It gets its
/// name only when it is complete: a file of zeros would be read without complaint.
bool create_whole_file(const std::string& path, const std::function<bool()>& choose_values) {
    const draft_file draft{path};
    binary_file file = draft.create();
    if (!file.is_open()) return report_not_created(path);
    if (!create_default_file(file) || !choose_values()) return false;

    const bool written = for_all_blocks([&](const auto& block, const char*) {
        return write_defaults_block(file, encode(block), block.type);
    });
    return written && close_checked(file) && (draft.keep() || report_not_created(path));
}

bool take_prototype() {
    const std::string path = defaults_path(prototype_project);
    return file_exists(path) ? load_all_defaults(prototype_project)
                             : create_prototype_defaults(path);
}

} // namespace

bool create_prototype_defaults(std::string_view path) {
    return create_whole_file(std::string{path}, [] {
        defaults = prototype_values();
        defaults.general.modified_time = clock_seconds();
        return true;
    });
}

bool create_project_defaults(std::string_view project, bool with_forms) {
    if (project == prototype_project) return take_prototype();
    return create_whole_file(defaults_path(project), [with_forms] {
        if (!take_prototype()) return false;
        defaults.general.create_time = defaults.general.modified_time = clock_seconds();
        defaults.general.interactive = defaults.general.interactive && with_forms;
        return true;
    });
}

bool save_all_defaults(std::string_view project) {
    defaults.general.modified_time = clock_seconds();
    return for_all_blocks(
        [&](const auto& block, const char*) { return set_defaults(block, project); });
}

bool load_all_defaults(std::string_view project) {
    return for_all_blocks([&](auto& block, const char* name) {
        if (get_defaults(block, project)) return true;
        print_error_line(formatted("Unable to get the %s defaults.", name));
        return false;
    });
}

void print_error_line(std::string_view text) {
    console_print(std::string{"\n\t"}.append(text));
}

} // namespace qor
