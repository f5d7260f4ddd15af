#pragma once

// Finding places in the TIN by walking from triangle to triangle. Neighbours are loaded on the
// way, for update or read-only as `write_back_switch` says.

#include "terrain/geometry.h"
#include "terrain/triangle.h"

#include <array>
#include <optional>

namespace qor {

/// What the last `locate_triangle` found.
struct location_marks {
    /// The side of each edge of the triangle on which the point lies.
    std::array<side, 3> side_marks{};
    /// The edge that a point being inserted splits.
    int on_edge_index = 0;
};
inline location_marks location;

/// The triangle that holds `point`, or null outside the frame. The walk begins at `start`, or
/// without one at the newest triangle of `stack`. On an edge, either triangle may be found.
/// May page: pin any other triangle that is still needed afterwards.
tin_triangle* locate_triangle(triangle_list& stack, const point3& point,
                              tin_triangle* start = nullptr);

/// As `locate_triangle`, but for a point on an edge or a vertex the answer does not depend on
/// where the walk came from, and it is a triangle that `gives_elevation` if any there does.
tin_triangle* locate_surface_triangle(triangle_list& stack, const point3& point,
                                      tin_triangle* start = nullptr);

/// The elevation of the surface at `point`, its border included, or `no_elevation`. May page.
double elevation_at(const point3& point);

/// A data vertex of the triangle that holds `point`: as a rule the nearest. May page.
tin_point* nearest_vertex(triangle_list& stack, const point3& point, tin_triangle* start = nullptr);

/// The next triangle around `vertex`, or null at the hull or when `from` has no such vertex.
/// A turn is complete when `same_triangle` comes again. May page, but keeps `from`.
tin_triangle* next_tri_around_pt(tin_triangle& from, const point3& vertex, turn direction);

/// Turns around `vertex` to the next triangle that has a hull edge there; null when there is none.
tin_triangle* next_hull_tri_around_pt(tin_triangle& from, const point3& vertex, turn direction);

/// Visits each triangle around a vertex once, for as long as the visitor moves on:
///
///     for (vertex_fan fan{start, vertex, turn::clockwise}; fan; ++fan)
///         if (is_inside(*fan)) return fan.get();
///
/// It begins with `start` and ends after a full turn or at the hull. Each step may page; the
/// triangle being visited is pinned.
class vertex_fan {
public:
    vertex_fan(tin_triangle& start, const point3& vertex, turn direction);

    explicit operator bool() const { return static_cast<bool>(current_); }
    tin_triangle& operator*() const { return *current_; }
    tin_triangle* operator->() const { return current_.get(); }
    tin_triangle* get() const { return current_.get(); }
    void operator++();

    /// The index of the vertex in the triangle being visited.
    int corner() const { return corner_; }
    /// After the end: whether it was the hull that stopped the turn.
    bool reached_hull() const { return reached_hull_; }

private:
    triangle_pin start_;
    triangle_pin current_;
    turn direction_;
    int corner_ = 0;
    int steps_ = 0;
    bool reached_hull_ = false;
};

/// No walk through a sound TIN visits more triangles than this.
int most_triangles();

// One triangle

/// The index of that very point record among the vertices.
std::optional<int> vertex_index(const tin_triangle& triangle, const tin_point& point);
/// The index of the vertex that coincides with `point`; of two that do, the nearer.
std::optional<int> coincident_vertex(const tin_triangle& triangle, const point3& point);

/// Edges included.
bool point_in_triangle(const tin_triangle& triangle, const point3& point);

enum class window_test { all_vertices, any_vertex };
bool tri_in_window(const tin_triangle& triangle, const rectangle& window, window_test test);

bool has_null_elevation(const tin_triangle& triangle);

/// Whether it is inside the surface and, where the header asks for that, has three elevations.
bool gives_elevation(const tin_triangle& triangle);

/// The elevation of the triangle's plane at `point`.
double plane_z(const tin_triangle& triangle, const point3& point);

} // namespace qor
