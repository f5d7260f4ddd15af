/*
 * Stores the plot's window and redraws the triangles of `dtm`, or finds one of those triangles by
 * two of its corners.
 */
#include "terrain/view_window.h"

#include "terrain/dtm.h"
#include "terrain/locate.h"
#include "terrain/plot.h"

#include <algorithm>

namespace qor {
namespace {

bool has_data_point(const tin_triangle& triangle) {
    return std::ranges::any_of(triangle.vertex,
                               [](const tin_point* vertex) { return !is_frame_point(*vertex); });
}

} // namespace

void set_view_window(const rectangle& window) {
    // Stored before the triangles are plotted, as `plot_tin` is not handed the window.
    plot.view_window = window;
    plot_close();
    plot_tin(dtm.triangle_stack);
}

void center_view_window(double x, double y, double width) {
    set_view_window(widened({x, y, x, y}, width / 2));
}

tin_triangle* find_face_at_point(const point3& a, const point3& b) {
    tin_triangle* start = locate_surface_triangle(dtm.triangle_stack, a);
    // The fan turns about `a`, so it needs a triangle with a corner there; a point inside a face
    // gives null.
    if (!start || !coincident_vertex(*start, a)) return nullptr;
    for (vertex_fan fan{*start, a, turn::counter_clockwise}; fan; ++fan)
        if (coincident_vertex(*fan, b) && has_data_point(*fan)) return fan.get();
    return nullptr;
}

} // namespace qor
