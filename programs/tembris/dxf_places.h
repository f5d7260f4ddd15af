#pragma once

// Where the entities of a drawing lie. The model is drawn in world coordinates, and a sheet for
// printing in those of the paper. A flat entity, such as a 2D polyline or a block reference, is
// given in a plane of its own, which its extrusion direction chooses by the arbitrary-axis rule
// of the format; a mirrored drawing, for one, has the extrusion (0, 0, -1), which turns x and z
// around. Points, lines, 3D polylines and meshes are given in the world.

#include "programs/tembris/dxf_entity.h"
#include "terrain/geometry.h"

#include <vector>

namespace qor {

/// Whether the entity is drawn on a sheet rather than in the model.
bool in_paper_space(const dxf_entity_buffer& entity);

/// The first of an entity's two elevations that is not 0, else 0. Many programs write a 0 for
/// "none", and put the true value into the other group.
double stated_elevation(const dxf_entity_buffer& entity);

/// An entity's own plane: its axes in the world.
struct object_plane {
    vector3 x_axis{1, 0, 0};
    vector3 y_axis{0, 1, 0};
    vector3 normal{0, 0, 1};

    /// A point of the plane, whose z is its height above the plane, in the world.
    point3 to_world(const point3& p) const;
};

/// The plane of `extrusion`. A direction of no length stands for the world's.
object_plane plane_of_extrusion(const vector3& extrusion);

/// The plane of the entity's extrusion (groups 210, 220 and 230), which is the world's without
/// them.
object_plane plane_of(const dxf_entity_buffer& entity);

/// The plane in which the vertices of a polyline are given: its own for a 2D polyline, the world's
/// for a 3D polyline or a mesh.
object_plane vertex_plane(const dxf_entity_buffer& polyline);

/// Whether a bulge makes an arc of a segment: only in a 2D polyline. A 3D polyline and a mesh are
/// drawn straight whatever their vertices say.
bool has_arcs(const dxf_entity_buffer& polyline);

/// The three points that quarter the arc from `a` to `b`. The bulge is the tangent of a quarter of
/// its angle, positive when it runs counter-clockwise; as that angle stays below a full circle, no
/// quarter spans more than a quarter circle. There are none for an arc that is very short or very
/// flat: that stays straight.
std::vector<point3> densify_bulge(const point3& a, const point3& b, double bulge);

/// Gives `visit` the points that stand for the segment of a polyline from `from` to `to`, both
/// given in `plane`, where the segment begins with `bulge`: those of its arc, and then `to`, all in
/// the world.
template <class Visit>
void walk_segment(const object_plane& plane, const point3& from, const point3& to, double bulge,
                  Visit&& visit) {
    for (const point3& on_arc : densify_bulge(from, to, bulge))
        visit(plane.to_world(on_arc));
    visit(plane.to_world(to));
}

} // namespace qor
