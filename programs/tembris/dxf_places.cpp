#include "programs/tembris/dxf_places.h"

namespace qor {
namespace {

constexpr double shortest_chord = 0.1;
constexpr double smallest_bulge = 0.0001;
constexpr int arc_parts = 4;

/// Below this in both x and y, an extrusion is taken for the world's z, or its opposite.
constexpr double arbitrary_axis_bound = 1.0 / 64;

std::optional<double> number_of(const dxf_entity_buffer& entity, dxf_field<double> group) {
    return dxf_get_field(entity, entity.type, group);
}

double length_of(const vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

vector3 divided(const vector3& v, double divisor) {
    return {v.x / divisor, v.y / divisor, v.z / divisor};
}

vector3 unit(const vector3& v) {
    return divided(v, length_of(v));
}

} // namespace

bool in_paper_space(const dxf_entity_buffer& entity) {
    return dxf_get_field(entity, entity.type, field::paper_space).value_or(0) != 0;
}

double stated_elevation(const dxf_entity_buffer& entity) {
    const double elevation = number_of(entity, field::elevation).value_or(0);
    return elevation != 0 ? elevation : number_of(entity, field::z).value_or(0);
}

point3 object_plane::to_world(const point3& p) const {
    // An axis of the world's own plane has two zeros, so the point comes back unchanged.
    return {p.x * x_axis.x + p.y * y_axis.x + p.z * normal.x,
            p.x * x_axis.y + p.y * y_axis.y + p.z * normal.y,
            p.x * x_axis.z + p.y * y_axis.z + p.z * normal.z};
}

object_plane plane_of_extrusion(const vector3& extrusion) {
    const double largest =
        std::max({std::abs(extrusion.x), std::abs(extrusion.y), std::abs(extrusion.z)});
    if (!is_finite(extrusion) || largest == 0) return {};
    // Its square could overflow, or vanish.
    const vector3 normal = unit(divided(extrusion, largest));
    const bool near_world_z =
        std::abs(normal.x) < arbitrary_axis_bound && std::abs(normal.y) < arbitrary_axis_bound;
    const vector3 x_axis =
        unit(cross_product(near_world_z ? vector3{0, 1, 0} : vector3{0, 0, 1}, normal));
    return {x_axis, unit(cross_product(normal, x_axis)), normal};
}

object_plane plane_of(const dxf_entity_buffer& entity) {
    return plane_of_extrusion({number_of(entity, field::extrusion_x).value_or(0),
                               number_of(entity, field::extrusion_y).value_or(0),
                               number_of(entity, field::extrusion_z).value_or(1)});
}

object_plane vertex_plane(const dxf_entity_buffer& polyline) {
    return has_arcs(polyline) ? plane_of(polyline) : object_plane{};
}

bool has_arcs(const dxf_entity_buffer& polyline) {
    constexpr int in_the_world =
        polyline_flag::three_d | polyline_flag::mesh | polyline_flag::polyface;
    return (dxf_flags(polyline) & in_the_world) == 0;
}

std::vector<point3> densify_bulge(const point3& a, const point3& b, double bulge) {
    const double chord = plane_distance(a, b);
    if (chord < shortest_chord || std::abs(bulge) < smallest_bulge) return {};

    // Going by chords from `a` needs no centre, which for a flat arc lies far away. The sine of
    // half the angle, 2b / (1 + b * b), comes close to 0 as the arc grows to a circle: taken
    // through it, the diameter would lose its digits there.
    const double angle = 4 * std::atan(bulge);
    const double diameter = chord * (bulge + 1 / bulge) / 2;
    const double tangent = direction_angle(a, b) - angle / 2;
    std::vector<point3> points;
    for (int part = 1; part < arc_parts; ++part) {
        const double half_angle = angle * part / arc_parts / 2;
        const double length = diameter * std::sin(half_angle);
        points.push_back({a.x + length * std::cos(tangent + half_angle),
                          a.y + length * std::sin(tangent + half_angle),
                          a.z + part * (b.z - a.z) / arc_parts});
    }
    return points;
}

} // namespace qor
