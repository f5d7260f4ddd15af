#include "programs/quendle/profile.h"

#include "terrain/dtm.h"
#include "terrain/locate.h"

namespace qor {
namespace {

/// Coincident points whose elevations differ by more are the top and the foot of a wall.
constexpr double least_step = 0.001;

bool is_ground(const tin_triangle* triangle) {
    return triangle && gives_elevation(*triangle) && !touches_frame(*triangle);
}

/// The vertex of `triangle` that coincides with `place`, when it belongs to the surface. So a line
/// along the border gets its vertices, on whichever side rounding has put them.
std::optional<point3> ground_vertex_at(const point3& place, tin_triangle& triangle) {
    const std::optional<int> corner = coincident_vertex(triangle, place);
    if (!corner) return std::nullopt;
    const point3 vertex = *triangle.vertex[*corner];
    if (!is_ground(locate_surface_triangle(dtm.triangle_stack, vertex, &triangle)))
        return std::nullopt;
    return vertex;
}

std::optional<point3> ground_at_end(const point3& end, const segment_walk& walk) {
    tin_triangle* found = locate_surface_triangle(dtm.triangle_stack, end, walk.walk_current.get());
    if (is_ground(found)) return point3{end.x, end.y, plane_z(*found, end)};
    return found ? ground_vertex_at(end, *found) : std::nullopt;
}

/// An edge with ground on one side is on the border of the surface, on whichever side the line
/// comes from: a void, a hole and a trimmed part are bridged alike. The edge gives the elevation,
/// and a vertex without one never lies on a border.
std::optional<point3> ground_at_crossing(const segment_walk& walk) {
    if (is_ground(walk.walk_current.get()) || is_ground(walk.walk_next.get())) return walk.crossing;
    return ground_vertex_at(walk.crossing, *walk.walk_next);
}

bool adds_nothing(const profile& points, const profile_point& point) {
    if (points.empty()) return false;
    const double advance = point.station - points.back().station;
    return advance <= 0 || (advance < coincidence &&
                            std::abs(point.elevation - points.back().elevation) < least_step);
}

} // namespace

std::optional<profile> profile_tracer::trace(const segment& line) {
    if (!start_walk(line)) return std::nullopt;

    profile points;
    const auto on_profile = [&](const point3& ground) {
        return profile_point{plane_distance(line.first, ground), ground.z};
    };

    if (const std::optional<point3> start = ground_at_end(walk_.walk_segment.first, walk_))
        points.push_back(on_profile(*start));

    for (; trace_next(walk_); trace_advance(walk_))
        if (const std::optional<point3> crossing = ground_at_crossing(walk_))
            if (const profile_point point = on_profile(*crossing); !adds_nothing(points, point))
                points.push_back(point);

    if (const std::optional<point3> end = ground_at_end(walk_.walk_segment.second, walk_)) {
        while (adds_nothing(points, on_profile(*end)))
            points.pop_back();
        points.push_back(on_profile(*end));
    }
    return points;
}

bool profile_tracer::start_walk(const segment& line) {
    // Sections mostly lie side by side, so the way from the last one's start is the short one.
    const auto distance_from = [&](const triangle_pin& triangle) {
        return plane_distance(*triangle->vertex[0], line.first);
    };
    if (last_start_ && distance_from(last_start_) < distance_from(walk_.walk_current))
        walk_.walk_current = last_start_;
    last_start_ = trace_start(walk_, line);
    return static_cast<bool>(last_start_);
}

} // namespace qor
