#include "standins/qortin/triangulation.h"

#include "platform/text.h"
#include "standins/qortin/vertex_finder.h"
#include "terrain/data_files.h"
#include "terrain/deltri.h"
#include "terrain/deltri1.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/point_pages.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {
namespace {

/// A segment of a line, between the vertices with these numbers.
struct wanted_edge {
    const fault_line* line;
    int from;
    int to;
};

std::vector<wanted_edge> edges_of(std::span<const fault_line> lines) {
    const vertex_finder vertices;
    std::vector<wanted_edge> edges;
    for (const fault_line& line : lines) {
        std::optional<int> from;
        for (const point3& place : line.vertices) {
            const int to = vertices.nearest(place);
            if (from && from != to) edges.push_back({&line, *from, to});
            from = to;
        }
    }
    return edges;
}

void force_edge(const wanted_edge& edge) {
    const point_pin from{get_point(edge.from)};
    const point_pin to{get_point(edge.to)};
    insert_breakline(dtm.triangle_stack, *from, *to);
}

/// `near` is where the walk begins, and where it has ended afterwards.
bool is_fixed_edge(const wanted_edge& edge, triangle_pin& near) {
    const point3 from = get_point(edge.from);
    near = locate_triangle(dtm.triangle_stack, from, near.get());
    if (!near) internal_error();
    for (vertex_fan fan{*near, from, turn::counter_clockwise}; fan; ++fan)
        if (fan->vertex[after(fan.corner())]->number == edge.to)
            return is_fixed(fan->edge[fan.corner()]);
    return false;
}

} // namespace

void triangulate_points(long point_total) {
    init_dtm_mem();
    dtm.write_back_switch = true;
    dtm.header.pnt_bin_switch = 1;
    create_frame();

    point_input input{.page_file =
                          open_data_file(data_file::pnt_bin, run.current_surface, file_mode::read)};
    int inserted = 0;
    while (read_page(input, dtm.page_count)) {
        for (; frame_point_count + inserted < dtm.next_point_number; ++inserted)
            insert_pt(dtm.triangle_stack, get_point(frame_point_count + inserted));
        show_status(formatted("Triangulating: %ld%%", inserted * 100L / point_total));
    }
    if (inserted != point_total) fatal_code(error_code::reading);
    clear_status();
}

std::vector<missing_segment> force_lines(std::span<const fault_line> lines) {
    if (lines.empty()) return {};

    const std::vector<wanted_edge> edges = edges_of(lines);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        show_status(formatted("Adding Faults and Breaklines: %zu%%", i * 100 / edges.size()));
        force_edge(edges[i]);
    }

    std::vector<missing_segment> missing;
    triangle_pin near;
    for (const wanted_edge& edge : edges)
        if (!is_fixed_edge(edge, near))
            missing.push_back({edge.line, {get_point(edge.from), get_point(edge.to)}});
    clear_status();
    return missing;
}

} // namespace qor
