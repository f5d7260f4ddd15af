#include "programs/zintar/screen.h"

#include "platform/text.h"
#include "terrain/screens.h"

#include <array>

namespace qor {
namespace {

constexpr std::array layer_columns{5, 40};
constexpr std::size_t layer_width = 34;
constexpr int last_layer_row = 20;

} // namespace

void show_heading() {
    init_screen();
    show_title("DXF Conversion Utility");
    show_label(2, 31, "Converting DXF data");
}

int show_layer_list(const layer_list& layers) {
    if (layers.empty())
        fatal_error(
            formatted("No contour layers found in file: %slayers.txt", run.project_dir.c_str()));

    int row = first_report_row;
    show_label(row, 15, "Checking AutoCAD Layers: ");
    for (auto layer = layers.begin(); layer != layers.end() && row < last_layer_row;) {
        ++row;
        for (const int column : layer_columns)
            if (layer != layers.end())
                show_value(row, column,
                           formatted("%-30s", layer++->substr(0, layer_width).c_str()));
    }
    return row + 2;
}

void show_count_label(int row) {
    show_label(row, 5, "Processing contour: ");
}

void show_contour_count(int row, long count) {
    show_value(row, 25, formatted("%ld", count));
}

} // namespace qor
