/*
 * Walks the triangle records of the .tin in file order and sends each used one to the drawing as
 * edges or as a face. A record is first turned into a triangle with its own copies of the three
 * vertices, then held against the edit window in a redraw, and last handed to the edge or the face
 * writer. The entity type and the range switch decide between lines and faces and who sets the
 * layer. Read errors and inconsistent links end the run.
 */
#include "programs/brovan/tin_view.h"

#include "platform/process.h"
#include "platform/text.h"
#include "terrain/dxb.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <cmath>
#include <optional>
#include <tuple>

namespace qor {
namespace {

constexpr long faces_per_progress_step = 100;

triangle_record read_record(file_offset offset) {
    triangle_record record;
    if (!read_value_at(dtm.tin_file, offset, record)) fatal_error("Reading tin file");
    return record;
}

// Offset 0 means that there is no triangle across the edge, so it has to be tested before anything
// is read.
bool neighbor_is_inside(file_offset offset) {
    return offset != 0 && is_inside(read_record(offset).flags);
}

tin_point read_vertex(int number) {
    // The report is a fixed text: it does not move with this source.
    if (number < 0 || number / points_per_page >= dtm.header.point_pages)
        internal_error("..\\brovan", 332);
    return read_pt_page(number);
}

/// The record as a triangle, whose vertices are read into `corners`.
tin_triangle face_of(const triangle_record& record, std::array<tin_point, 3>& corners) {
    // The face points into `corners` and does not own its vertices, so the caller has to keep the
    // array alive as long as the face.
    tin_triangle face{.flags = record.flags};
    for (int i = 0; i < 3; ++i) {
        // Else a file that is cut short would pass for a smaller surface.
        if (record.link[i] != 0 && !is_triangle_offset(record.link[i]))
            fatal_error("Reading tin file");
        corners[i] = read_vertex(record.vertex[i]);
        face.vertex[i] = &corners[i];
        face.edge[i].offset = record.link[i];
    }
    return face;
}

// The stored window counts as unset when its max_x lies within 10 of the empty window's. A set one
// is widened by the coincidence tolerance, so that vertices on its border still pass.
std::optional<rectangle> window_of(view_scope scope) {
    if (scope != view_scope::redraw) return std::nullopt;
    const rectangle& edited = dtm.surface.edit_window;
    if (std::abs(edited.max_x - empty_edit_window.max_x) < 10) fatal_error("Edit Window Not Set.");
    return widened(edited, coincidence);
}

/// Whether the direction is below pi, which holds for exactly one of an edge's two triangles.
/// The angle itself would not do: along a nearly level edge it can round to pi.
bool runs_upward(const segment& edge) {
    // Compares y first and x only for equal y. From (0,0) to (5,0) this gives true, from (5,0) to
    // (0,0) false, so a level edge has one owner as well.
    return std::tie(edge.first.y, edge.first.x) < std::tie(edge.second.y, edge.second.x);
}

void write_edges(binary_file& drawing, const tin_triangle& face, view_scope scope) {
    for (int i = 0; i < 3; ++i) {
        const segment edge = edge_segment(face, i);
        // In a redraw the neighbour may lie outside the window and not be visited, so each
        // triangle writes its edges without regard to direction.
        if (scope != view_scope::redraw && !runs_upward(edge)) continue;
        // An edge on the boundary is drawn as long as one of its two sides is inside.
        if (!is_inside(face) && !neighbor_is_inside(face.edge[i].offset)) continue;
        if (run.g_switch) plot_line(edge.first, edge.second);
        write_edge(drawing, edge.first, edge.second);
    }
}

std::array<point3, 3> face_corners_scaled(const tin_triangle& face) {
    const auto& [a, b, c] = face.vertex;
    return {point_scaled(*a), point_scaled(*b), point_scaled(*c)};
}

bool sorts_faces(view_scope scope) {
    return uses_ranges() && scope != view_scope::redraw;
}

void write_face(binary_file& drawing, const tin_triangle& face, view_scope scope) {
    // The layer goes out ahead of each face, and is chosen from the unscaled vertices, so the
    // vertical scale factor does not move a face to another range.
    if (sorts_faces(scope))
        write_range_layer(drawing, face_gradient_value(face, defaults.tin.range_type));
    const auto [a, b, c] = face_corners_scaled(face);
    if (draws_in_3d())
        dxb_face3d(drawing, a, b, c, a);
    else
        dxb_solid(drawing, a, b, c, b);
}

// The slope comes from the normal of the plane. For (0,0,0), (10,0,1) and (0,10,0) the normal is
// (-10,0,100), which gives 100 * 10 / 100 = 10 percent.
double percent_slope(const point3& a, const point3& b, const point3& c) {
    constexpr double negligible = 0.0001;
    const vector3 normal = cross_product(vector_between(a, b), vector_between(a, c));
    // Upright and degenerate triangles would divide by nearly zero, so they get a very large slope
    // instead.
    if (std::abs(normal.z) < negligible) return 100 * std::tan(pi / 2);
    const double slope = 100 * std::hypot(normal.x, normal.y) / normal.z;
    // Below 0.01 percent the triangle counts as level, so a rounding remainder such as -0.003
    // becomes 0.
    return std::abs(slope) < 100 * negligible ? 0 : slope;
}

} // namespace

void write_tin_view(binary_file& drawing, view_scope scope) {
    // Unsorted drawings set their layer once here, while sorted ones set it face by face.
    if (!sorts_faces(scope)) dxb_layer(drawing, defaults.tin.tin_layer.str());
    const std::optional<rectangle> redraw_window = window_of(scope);

    long face_counter = 0;
    for (file_offset offset = first_triangle_offset; is_triangle_offset(offset);
         offset += triangle_record_size) {
        const triangle_record record = read_record(offset);
        if (is_free_slot(record)) continue;
        ++face_counter;

        std::array<tin_point, 3> corners;
        const tin_triangle face = face_of(record, corners);
        if (redraw_window && !tri_in_window(face, *redraw_window, window_test::all_vertices))
            continue;
        // Triangles outside the surface go to the edge writer too, since their neighbour may be
        // inside. Faces are written for inside triangles alone.
        if (!draws_faces())
            write_edges(drawing, face, scope);
        else if (is_inside(face))
            write_face(drawing, face, scope);
        if (!run.g_switch && face_counter % faces_per_progress_step == 0)
            show_status(formatted("Creating View File...%ld", face_counter));
    }
}

void write_edge(binary_file& drawing, const point3& from, const point3& to) {
    if (draws_in_3d())
        dxb_line3d(drawing, point_scaled(from), point_scaled(to));
    else
        dxb_line(drawing, from, to);
}

double face_gradient_value(const tin_triangle& face, range_kind kind) {
    const auto& [a, b, c] = face.vertex;
    return kind == range_kind::slope ? percent_slope(*a, *b, *c) : (b->z + c->z + a->z) / 3;
}

void write_range_layer(binary_file& drawing, double value) {
    const std::span<const view_range> ranges = ranges_in_use();
    const auto holder = std::ranges::find_if(ranges, [&](const view_range& range) {
        // With ranges 0 to 10 and 10 to 20, the value 10 goes to the first and 0 is held as well,
        // because the first range includes its begin. The address tells which range is first.
        const bool begun = &range == ranges.data() ? range.begin <= value : range.begin < value;
        return begun && value <= range.end;
    });
    dxb_layer(drawing, (holder != ranges.end() ? holder->layer : defaults.tin.tin_layer).str());
}

} // namespace qor
