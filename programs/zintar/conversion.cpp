#include "programs/zintar/conversion.h"

#include "programs/tembris/dxf_places.h"
#include "terrain/run.h"

namespace qor {
namespace {

std::optional<double> number_of(const dxf_entity_buffer& entity, dxf_field<double> group) {
    return dxf_get_field(entity, entity.type, group);
}

bool has_elevation(const dxf_entity_buffer& entity) {
    return number_of(entity, field::elevation) || number_of(entity, field::z);
}

/// A sheet holds frames and titles, never the ground.
bool is_wanted(const dxf_entity_buffer& entity, const conversion_options& options) {
    if (in_paper_space(entity)) return false;
    if (!options.layers) return true;
    const std::optional<std::string> layer = dxf_get_field(entity, entity.type, field::layer);
    return layer && layer_in_list(*layer, *options.layers);
}

void convert_point(const dxf_entity_buffer& point, const conversion_options& options,
                   contour_output& output) {
    const std::optional<double> x = number_of(point, field::x);
    const std::optional<double> y = number_of(point, field::y);
    if (x && y && has_elevation(point) && is_wanted(point, options))
        output.add_spot({*x, *y, stated_elevation(point)});
}

bool is_contour(const dxf_entity_buffer& polyline, const conversion_options& options) {
    return is_wanted(polyline, options) &&
           ((dxf_flags(polyline) & polyline_flag::three_d) != 0 || has_elevation(polyline) ||
            options.zero_elevations_valid);
}

std::optional<double> vertex_elevation(const dxf_entity_buffer& vertex, double polyline_elevation,
                                       const conversion_options& options) {
    if ((dxf_flags(vertex) & vertex_flag::three_d) != 0) return number_of(vertex, field::z);
    if (!has_elevation(vertex) && !options.zero_elevations_valid) return std::nullopt;
    const double elevation = stated_elevation(vertex);
    return elevation != 0 ? elevation : polyline_elevation;
}

point3 vertex_place(const dxf_entity_buffer& vertex, double polyline_elevation,
                    const conversion_options& options) {
    const std::optional<double> x = number_of(vertex, field::x);
    const std::optional<double> y = number_of(vertex, field::y);
    const std::optional<double> z = vertex_elevation(vertex, polyline_elevation, options);
    if (!x || !y || !z) fatal_code(error_code::reading, "Incomplete Polyline.");
    return {*x, *y, *z};
}

/// The frame points of a spline are not on the line, in a 3D polyline neither. A fitted curve
/// passes through the vertices that it was fitted to, which carry their tangents, and through those
/// that fitting added.
bool lies_on_contour(const dxf_entity_buffer& vertex) {
    constexpr int off_the_line =
        vertex_flag::spline_frame | vertex_flag::mesh | vertex_flag::polyface;
    return (dxf_flags(vertex) & off_the_line) == 0;
}

/// A vertex in the plane of its polyline, and the bulge of the segment that it begins.
struct taken_vertex {
    point3 place;
    double bulge = 0;
};

/// Converts the polyline that was just read, and returns the type of the entity behind it. A
/// polyline of which no vertex is taken, such as a mesh, gives no contour.
std::optional<dxf_type> convert_polyline(dxf_files& dxf, const conversion_options& options,
                                         contour_output& output) {
    const dxf_entity_buffer& entity = dxf.buffers.current();
    const bool closed = (dxf_flags(entity) & polyline_flag::closed) != 0;
    const double elevation = stated_elevation(entity);
    const object_plane plane = vertex_plane(entity);
    const bool arcs = has_arcs(entity);

    std::optional<taken_vertex> first;
    std::optional<taken_vertex> previous;
    const auto extend_to = [&](const point3& vertex) {
        if (!previous) {
            output.begin_contour();
            output.add_vertex(plane.to_world(vertex));
            return;
        }
        walk_segment(plane, previous->place, vertex, previous->bulge,
                     [&](const point3& p) { output.add_vertex(p); });
    };

    std::optional<dxf_type> type;
    while ((type = dxf_read_entity(dxf)) == dxf_type::vertex) {
        const point3 vertex = vertex_place(entity, elevation, options);
        if (!lies_on_contour(entity)) continue;
        extend_to(vertex);
        previous = {vertex, arcs ? number_of(entity, field::bulge).value_or(0) : 0};
        if (!first) first = previous;
    }
    if (!first) return type;
    if (closed) extend_to(first->place);
    output.end_contour();
    return type;
}

} // namespace

void convert_entities(dxf_files& dxf, const conversion_options& options, contour_output& output,
                      const std::function<void(long)>& on_polyline) {
    const dxf_entity_buffer& entity = dxf.buffers.current();
    long polylines = 0;
    for (std::optional<dxf_type> type = dxf_read_entity(dxf); type;) {
        if (type == dxf_type::point && options.extract_points)
            convert_point(entity, options, output);
        if (type == dxf_type::polyline) on_polyline(++polylines);
        type = type == dxf_type::polyline && is_contour(entity, options)
                   ? convert_polyline(dxf, options, output)
                   : dxf_read_entity(dxf);
    }
}

} // namespace qor
