#include "programs/skelmir/trim.h"

#include "platform/process.h"
#include "programs/skelmir/edit_screens.h"
#include "terrain/deltri.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/view_window.h"

#include <utility>

namespace qor {
namespace {

/// Each side runs counter-clockwise around the inner frame.
constexpr std::pair<frame_point, frame_point> frame_sides[] = {
    {inner_lower_right, inner_upper_right},
    {inner_lower_left, inner_lower_right},
    {inner_upper_left, inner_lower_left},
    {inner_upper_right, inner_upper_left}};

bool is_too_wide(const tin_triangle& triangle, double trim_diameter) {
    const auto& [a, b, c] = triangle.vertex;
    return circumcircle(*a, *b, *c).radius > trim_diameter / 2;
}

void trim_triangle(tin_triangle& triangle, trim_list& trimmed) {
    triangle.flags |= TRI_TRIMMED;
    trimmed.push_back(triangle.offset);
    show_counter(counter::triangles_trimmed, std::ssize(trimmed));
    // There are about twice as many triangles as points.
    if (std::ssize(trimmed) > dtm.header.point_count / 2)
        fatal_error("Attempting to trim more than 25% of dtm.");
}

/// Goes inward depth first, with a stack of its own: a chain may be thousands of triangles long.
void trim_across_edge(tin_triangle& start, int first_edge, double trim_diameter,
                      trim_list& trimmed) {
    std::vector<std::pair<triangle_pin, int>> pending;
    pending.emplace_back(start, first_edge);
    while (!pending.empty()) {
        const auto [from, edge] = pending.back();
        pending.pop_back();

        tin_triangle* next = load_neighbour(*from, edge);
        if (!next) continue;
        if (run.g_switch) plot_triangle(*next);
        if (!is_surface(*next) || !is_too_wide(*next, trim_diameter)) continue;

        trim_triangle(*next, trimmed);
        const int entry = from->edge[edge].twin;
        pending.emplace_back(*next, before(entry));
        pending.emplace_back(*next, after(entry));
    }
}

/// The triangle on a side of the frame. There is none without data, or when a point was added on
/// that very side; any other triangle at the corner then does as well.
tin_triangle& first_at_corner(const point3& corner, const point3& next_corner) {
    tin_triangle* first = find_face_at_point(corner, next_corner);
    if (!first) first = locate_surface_triangle(dtm.triangle_stack, corner);
    if (!first) internal_error();
    return *first;
}

} // namespace

trim_change trim_tin(double trim_diameter) {
    trim_change change;
    if (trim_to_undo()) change.undone = undo_previous_trim();

    load_first_triangle();
    for (const auto& [from, to] : frame_sides) {
        const point3 corner = read_pt_page(from);
        tin_triangle& first = first_at_corner(corner, read_pt_page(to));
        for (vertex_fan fan{first, corner, turn::counter_clockwise}; fan; ++fan)
            trim_across_edge(*fan, after(fan.corner()), trim_diameter, change.trimmed);
    }
    dtm.header.trimmed_flag = 1;
    return change;
}

} // namespace qor
