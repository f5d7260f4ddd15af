/*
 * Turns ground positions into rows and columns of the plot and hands the edges of triangles to a
 * drawing function. `set_plot_scale` has to run once the header's extents are known and before
 * `world_to_screen`, because the scales start at 0.
 */
#include "terrain/plot.h"

#include "terrain/dtm.h"
#include "terrain/text_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qor {
namespace {

constexpr double share_of_plot_used = 0.9;
constexpr screen_position plot_corner{.row = 14, .column = 8};
constexpr int start_up_video_mode = 3;

int to_cell(double ground_distance, double scale, int first_cell) {
    double cells = ground_distance * scale * share_of_plot_used;
    // A fraction above one half adds a whole cell away from zero, so 10.6 becomes 11.6 before the
    // conversion, while 10.5 stays.
    if (std::abs(cells - std::trunc(cells)) > 0.5) cells += std::copysign(1.0, cells);
    return real_to_long(cells + first_cell);
}

void draw_edges(const tin_triangle& triangle, void (*draw)(const point3&, const point3&)) {
    for (int edge = 0; edge < 3; ++edge)
        draw(*triangle.vertex[edge], *triangle.vertex[after(edge)]);
}

void draw_newest_first(const triangle_list& stack, void (*draw)(const tin_triangle&)) {
    for (const triangle_node* node = stack.tail; node; node = node->prev)
        draw(*node->data);
}

} // namespace

void set_plot_scale() {
    const rectangle& extents = dtm.header.extents;
    const double longer = std::max(extents.max_x - extents.min_x, extents.max_y - extents.min_y);
    // With a longer side of 100 and a `plot_size` of 40 the scale is 0.4, and that side takes 100
    // * 0.4 * 0.9 = 36 cells. Extents without any length leave the old scales.
    if (longer > 0) plot.plot_scale_x = plot.plot_scale_y = plot.plot_size / longer;
}

screen_position world_to_screen(const point3& point) {
    const rectangle& extents = dtm.header.extents;
    plot.last_position = {
        .row = to_cell(extents.max_y - point.y, plot.plot_scale_y, plot_corner.row),
        .column = to_cell(point.x - extents.min_x, plot.plot_scale_x, plot_corner.column)};
    return plot.last_position;
}

void plot_triangle(const tin_triangle& triangle) {
    draw_edges(triangle, plot_line);
}

void erase_triangle(const tin_triangle& triangle) {
    draw_edges(triangle, erase_line);
}

void plot_tin(const triangle_list& stack) {
    draw_newest_first(stack, plot_triangle);
}

void erase_tin(const triangle_list& stack) {
    draw_newest_first(stack, erase_triangle);
}

void set_video_mode() {
    bios_set_mode(start_up_video_mode);
}

long image_size(int x1, int y1, int x2, int y2) {
    // Both corners belong to the rectangle and may come in either order.
    const long rows = std::abs(long{y2} - y1) + 1;
    const long columns = std::abs(long{x2} - x1) + 1;
    // For corners (0, 0) and (15, 9), 10 rows of 16 columns take 10 * (2 + 2) + 8 = 48 bytes.
    return rows * (columns / 8 + 2) + 8;
}

} // namespace qor
