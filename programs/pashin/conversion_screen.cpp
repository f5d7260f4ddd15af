/*
 * Gives each count a fixed place on the screen, both while the conversion runs and in the
 * statistics after it. The callbacks capture nothing, so the progress object can be kept for as
 * long as the caller likes.
 */
#include "programs/pashin/conversion_screen.h"

#include "terrain/screens.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor {
namespace {

constexpr int label_column = 5;

/// A label and, on the same row, the count that goes with it.
struct count_row {
    int row;
    std::string_view label;
    // Must lie at or behind the label's end: column 5 plus the 16 characters of the contour label
    // gives 21.
    int column;
};

constexpr count_row contour_row{10, "Contour number: ", 21};
constexpr count_row vertices_row{11, "Processing Contour Vertices... ", 36};
// In the order of `figures` in show_statistics, which pairs the two arrays by index.
constexpr std::array statistics_rows{
    count_row{13, "Total Number of Contour Vertices Processed: ", 49},
    count_row{14, "Number of Vertices Deleted: ", 33},
    count_row{15, "Number of Vertices Added: ", 33},
    count_row{16, "Number of DTM Points Generated: ", 38},
};

void show_count_label(const count_row& row) {
    show_label(row.row, label_column, row.label);
}

void show_count_value(const count_row& row, std::int64_t count) {
    show_value(row.row, row.column, std::to_string(count));
}

void show_count(const count_row& row, std::int64_t count) {
    show_count_label(row);
    show_count_value(row, count);
}

} // namespace

conversion_progress progress_on_screen() {
    return {
        .begin = [] { show_count_label(contour_row); },
        .contour_reached = [](std::int64_t count) { show_count_value(contour_row, count); },
        .vertices_processed = [](std::int64_t count) { show_count(vertices_row, count); },
    };
}

void show_statistics(const vertex_counts& counts) {
    const std::array figures{counts.processed, counts.deleted, counts.added, counts.generated};
    for (std::size_t i = 0; i < statistics_rows.size(); ++i)
        show_count(statistics_rows[i], figures[i]);
}

void show_continue_prompt() {
    show_label(19, label_column, "Press any key to continue ...");
}

} // namespace qor
