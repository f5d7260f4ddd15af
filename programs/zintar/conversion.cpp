#include "programs/zintar/conversion.h"

#include "programs/zintar/arcs.h"
#include "terrain/run.h"

namespace qor {
namespace {

std::optional<double> number_of(const dxf_entity_buffer& entity, dxf_field<double> group) {
    return dxf_get_field(entity, entity.type, group);
}

/// The first of an entity's two elevations that is not 0. Many programs write a 0 for "none", and
/// put the true value into the other group or onto the polyline.
double stated_elevation(const dxf_entity_buffer& entity) {
    const double elevation = number_of(entity, field::elevation).value_or(0);
    return elevation != 0 ? elevation : number_of(entity, field::z).value_or(0);
}

bool has_elevation(const dxf_entity_buffer& entity) {
    return number_of(entity, field::elevation) || number_of(entity, field::z);
}

bool on_chosen_layer(const dxf_entity_buffer& entity, const conversion_options& options) {
    if (!options.layers) return true;
    const std::optional<std::string> layer = dxf_get_field(entity, entity.type, field::layer);
    return layer && layer_in_list(*layer, *options.layers);
}

void convert_point(const dxf_entity_buffer& point, const conversion_options& options,
                   contour_output& output) {
    const std::optional<double> x = number_of(point, field::x);
    const std::optional<double> y = number_of(point, field::y);
    if (x && y && has_elevation(point) && on_chosen_layer(point, options))
        output.add_spot({*x, *y, stated_elevation(point)});
}

bool is_contour(const dxf_entity_buffer& polyline, const conversion_options& options) {
    return on_chosen_layer(polyline, options) &&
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

bool lies_on_contour(const dxf_entity_buffer& vertex) {
    const int flags = dxf_flags(vertex);
    return flags == 0 || (flags & (vertex_flag::curve_fitted | vertex_flag::spline_fitted |
                                   vertex_flag::three_d)) != 0;
}

/// Converts the polyline that was just read, and returns the type of the entity behind it.
std::optional<dxf_type> convert_polyline(dxf_files& dxf, const conversion_options& options,
                                         contour_output& output) {
    const dxf_entity_buffer& entity = dxf.buffers.current();
    const bool closed = (dxf_flags(entity) & polyline_flag::closed) != 0;
    const double elevation = stated_elevation(entity);

    point3 previous;
    double bulge = 0;
    const auto extend_to = [&](const point3& vertex) {
        for (const point3& on_arc : densify_bulge(previous, vertex, bulge))
            output.add_vertex(on_arc);
        output.add_vertex(vertex);
        previous = vertex;
    };

    output.begin_contour();
    std::optional<point3> first;
    std::optional<dxf_type> type;
    while ((type = dxf_read_entity(dxf)) == dxf_type::vertex) {
        const point3 vertex = vertex_place(entity, elevation, options);
        if (!first) first = vertex;
        if (!lies_on_contour(entity)) continue;
        extend_to(vertex);
        bulge = number_of(entity, field::bulge).value_or(0);
    }
    if (closed && first) extend_to(*first);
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
