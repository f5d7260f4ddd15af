#include "standins/qortin/triangulation.h"

#include "platform/text.h"
#include "standins/qortin/vertex_finder.h"
#include "terrain/data_files.h"
#include "terrain/deltri.h"
#include "terrain/deltri1.h"
#include "terrain/pageio.h"
#include "terrain/point_pages.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qor {
namespace {

/// A segment of a line, between the vertices with these numbers.
struct wanted_edge {
    const fault_line* line;
    int from;
    int to;
};

void add_vertex(tin_point& point, coincident_points& passed_over) {
    // Without the switch, queries would take 1e20 for a height and interpolate towards it.
    if (is_null_elevation(point.z)) dtm.header.null_elev_switch = 1;
    if (insert_pt(dtm.triangle_stack, point).vertex == &point) return;
    if (passed_over.first.size() < coincident_points::named) passed_over.first.push_back(point);
    ++passed_over.count;
}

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

/// The ends of every fixed edge of the .tin, sorted. Each is there in both directions.
std::vector<std::pair<int, int>> stored_fixed_edges() {
    std::vector<std::pair<int, int>> edges;
    for (file_offset at = first_triangle_offset; is_triangle_offset(at);
         at += triangle_record_size) {
        triangle_record record;
        if (!read_value_at(dtm.tin_file, at, record)) fatal_code(error_code::reading);
        if (is_free_slot(record)) continue;
        for (int i = 0; i < 3; ++i)
            if (record.edge_flags[i] & EDGE_FIXED)
                edges.emplace_back(record.vertex[i], record.vertex[after(i)]);
    }
    std::ranges::sort(edges);
    return edges;
}

std::vector<missing_segment> missing_among(std::span<const wanted_edge> wanted) {
    write_back_all();
    const auto fixed = stored_fixed_edges();
    std::vector<missing_segment> missing;
    for (const auto& [line, from, to] : wanted)
        if (!std::ranges::binary_search(fixed, std::pair{from, to}))
            missing.push_back({line, {read_pt_page(from), read_pt_page(to)}});
    return missing;
}

} // namespace

coincident_points triangulate_points(long point_total) {
    init_dtm_mem();
    dtm.write_back_switch = true;
    dtm.header.pnt_bin_switch = 1;
    create_frame();

    point_input input{.page_file =
                          open_data_file(data_file::pnt_bin, run.current_surface, file_mode::read)};
    int inserted = 0;
    coincident_points passed_over;
    while (read_page(input, dtm.page_count)) {
        for (; frame_point_count + inserted < dtm.next_point_number; ++inserted)
            add_vertex(get_point(frame_point_count + inserted), passed_over);
        show_status(formatted("Triangulating: %ld%%", inserted * 100L / point_total));
    }
    if (inserted != point_total) fatal_code(error_code::reading);
    clear_status();
    return passed_over;
}

std::vector<missing_segment> force_lines(std::span<const fault_line> lines) {
    if (lines.empty()) return {};

    const std::vector<wanted_edge> edges = edges_of(lines);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        show_status(formatted("Adding Faults and Breaklines: %zu%%", i * 100 / edges.size()));
        force_edge(edges[i]);
    }
    clear_status();
    return missing_among(edges);
}

} // namespace qor
