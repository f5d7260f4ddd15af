#include "programs/morvat/query_screen.h"

#include "platform/text.h"
#include "support/defaults.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {
namespace {

constexpr int counter_row = 19;

void read_head(std::string_view surface_name, dtm_header& header, surface_rec& surface) {
    const std::string path = get_fname(surface_name, ".tin");
    binary_file file{path, file_mode::read};
    if (!file.is_open())
        fatal_error(formatted("Unable to open file <%s> for reading.", path.c_str()));
    if (!read_value(file, header) || !read_value(file, surface)) fatal_error("Reading dtm file");
}

} // namespace

void show_query_screen(bool two_surfaces) {
    show_surface_summary();
    show_label(two_surfaces ? 17 : 13, 28, "Random Elevation Utility");
}

void show_two_surfaces() {
    init_dtm();
    read_defaults(defaults.general);
    read_head(run.current_surface, dtm.header, dtm.surface);
    read_head(second_surface.second_surface_name, second_surface.second_dtm_header,
              second_surface.second_surface_rec);
    show_two_surface_summary();
}

void ask_water_drop_layer() {
    layer_name& layer = defaults.ran.water_drop_layer;
    do {
        const form_row rows[] = {{15, 15, "Water drop layer: ", text_field(layer, -30)}};
        run_form(rows, main_form_colours());
    } while (!accept_layer_name(layer, "water drop"));
    store_defaults(defaults.ran);
}

void show_record_label(bool again) {
    show_label(counter_row, 28, again ? "Processing record:           " : "Processing record: ");
}

void show_record_count(long record) {
    show_value(counter_row, 47, std::to_string(record));
}

void show_out_of_bounds(const point3& point, std::optional<long> record) {
    hold_status(record ? formatted("Record: %ld, %lf %lf OUT OF BOUNDS", *record, point.x, point.y)
                       : formatted("%lf %lf OUT OF BOUNDS", point.x, point.y));
}

} // namespace qor
