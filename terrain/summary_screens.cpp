/*
 * Lays out the summary of one surface, or of two side by side, from headers and surface records
 * already in memory. figures_of turns the numbers into text for both layouts and show_figures
 * places each group, so a layout only picks positions. Nothing here loads a TIN or sets the
 * colours: dtm, second_surface for the pair, and the colours must be ready before.
 */
#include "platform/text.h"
#include "support/defaults.h"
#include "terrain/dtm.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <array>

namespace qor {
namespace {

/// A value and its label, which ends where the value begins.
struct figure {
    std::string_view label;
    std::string value;
};

struct surface_figures {
    std::array<figure, 4> extents;
    std::array<figure, 4> counts;
    std::array<figure, 3> elevations;
};

// The extents of an empty surface have a hundred digits, which would run over the whole row.
std::string number_text(double number, int width) {
    const std::string text = formatted("%-*.4f", width, number);
    // A coordinate, with width 14, may take 15 characters: 1234567890.1234 just fits, while
    // 12345678901.1234 has 16 and becomes 1.2346e+10, padded to 14.
    return std::ssize(text) <= width + 1 ? text : formatted("%-*.4e", width, number);
}

std::string coordinate_text(double coordinate) {
    return number_text(coordinate, 14);
}

std::string elevation_text(double elevation) {
    return number_text(elevation, 11);
}

std::string count_text(std::int32_t count) {
    return count > 0 ? std::to_string(count) : "-";
}

// A sum of 300 over 3 points gives 100, shown when it lies within the header's lowest and highest
// elevation. A mean outside them disagrees with the header and becomes a dash, as does a NaN,
// which fails the comparison. With one point or none the text is empty.
std::string mean_text(const dtm_header& header, double elevation_sum, std::int64_t points) {
    if (points <= 1) return "";
    const double mean = elevation_sum / static_cast<double>(points);
    return mean >= header.min_z && mean <= header.max_z ? elevation_text(mean) : "-";
}

surface_figures figures_of(const dtm_header& header, const surface_rec& surface) {
    // The first count is widened so that the sum is taken in 64 bits. When all three are 0, the
    // total falls back on the header's point count, but points stays 0 and the mean is left empty.
    const std::int64_t points =
        std::int64_t{surface.random_points} + surface.fault_points + surface.contour_points;
    return {.extents = {{{"Min. X: ", coordinate_text(header.extents.min_x)},
                         {"Min. Y: ", coordinate_text(header.extents.min_y)},
                         {"Max. X: ", coordinate_text(header.extents.max_x)},
                         {"Max. Y: ", coordinate_text(header.extents.max_y)}}},
            .counts = {{{"Random Points: ", count_text(surface.random_points)},
                        {"Fault Points: ", count_text(surface.fault_points)},
                        {"Contour Points: ", count_text(surface.contour_points)},
                        {"Total: ", std::to_string(points > 0 ? points : header.point_count)}}},
            .elevations = {{{"Min. Elev.: ", elevation_text(header.min_z)},
                            {"Max. Elev.: ", elevation_text(header.max_z)},
                            {"Mean Elev.: ", mean_text(header, surface.elevation_sum, points)}}}};
}

/// One figure to a row, from `row` down, with the values in `column`.
void show_figures(int row, int column, std::span<const figure> figures) {
    for (const auto& [label, value] : figures) {
        show_label(row, column - static_cast<int>(label.size()), label);
        show_value(row++, column, value);
    }
}

std::string project_description() {
    // Padded and cut to 70 characters, so that from column 9 it ends at column 78 and covers a
    // longer description drawn before.
    return formatted("%-70.70s", defaults.general.description.str().c_str());
}

std::string padded_name(const std::string& surface) {
    return formatted("%-5s", surface.c_str());
}

void draw_separator(int row) {
    draw_hline(row, 0, single_separator, screen_colours.frame, screen_columns);
}

/// The half of the two-surface summary that begins at column `left`.
void show_half(int left, const dtm_header& header, const surface_rec& surface) {
    const surface_figures figures = figures_of(header, surface);
    show_value(4, left + 4, surface.description.str());
    // The groups follow without a gap, in rows 5 to 8, 9 to 12 and 13 to 15; another figure in one
    // means moving the later groups and the separator in row 16.
    show_figures(5, left + 20, figures.extents);
    show_figures(9, left + 20, figures.counts);
    show_figures(13, left + 20, figures.elevations);
}

} // namespace

void show_surface_summary() {
    constexpr screen_text labels[] = {
        {3, 5, "Surface: "}, {3, 25, "Surface description: "}, {5, 33, "T.I.N. DATA"}};
    show_labels(labels);
    show_value(1, 9, project_description());
    // The name comes from run.surface_name but the figures from dtm, so they agree only while that
    // surface is the one loaded.
    show_value(3, 14, padded_name(run.surface_name));
    show_value(3, 47, dtm.surface.description.str());
    draw_separator(4);

    const surface_figures figures = figures_of(dtm.header, dtm.surface);
    show_figures(6, 13, figures.extents);
    show_figures(6, 46, figures.counts);
    show_figures(6, 67, figures.elevations);
    draw_separator(11);
    hide_cursor();
}

void show_two_surface_summary() {
    constexpr screen_text labels[] = {{3, 4, "Surface 1: "}, {3, 44, "Surface 2: "}};
    show_labels(labels);
    show_label(1, 9, project_description());
    show_value(3, 16, padded_name(run.surface_name));
    show_value(3, 55, padded_name(second_surface.second_surface_name));
    show_half(0, dtm.header, dtm.surface);
    show_half(40, second_surface.second_dtm_header, second_surface.second_surface_rec);

    draw_separator(2);
    draw_separator(16);
    draw_vline(2, 39, column_separator, screen_colours.frame, 14);
    hide_cursor();
}

} // namespace qor
