#pragma once

// The Delaunay triangulation: a frame around the data, and points inserted into it one at a time.
// Everything here needs `write_back_switch` on, and may page.

#include "terrain/geometry.h"
#include "terrain/list.h"
#include "terrain/triangle.h"

#include <array>
#include <map>
#include <utility>

namespace qor {

/// The numbers of the frame points: an outer rectangle 0.02 and an inner one 0.01 outside the data.
enum frame_point : int {
    outer_lower_left,
    outer_lower_right,
    outer_upper_right,
    outer_upper_left,
    inner_lower_right,
    inner_upper_left,
    inner_lower_left,
    inner_upper_right,
};

/// The inner and then the outer corners, each counter-clockwise from the lower left.
inline constexpr std::array<frame_point, frame_point_count> frame_points{
    inner_lower_left, inner_lower_right, inner_upper_right, inner_upper_left,
    outer_lower_left, outer_lower_right, outer_upper_right, outer_upper_left};

/// Starts an empty TIN with the eight points and ten triangles around the header's extents.
void create_frame();

enum class optimise : bool { no, yes };

struct insertion {
    tin_point* vertex;      ///< the point itself, or the vertex on which it fell
    tin_triangle* triangle; ///< one that has this vertex
};

/// Makes a point of the cache a vertex. One that falls on a vertex is marked PT_COINCIDENT and
/// changes nothing; one outside the frame ends the run.
insertion insert_pt(triangle_list& stack, tin_point& point, optimise swaps = optimise::yes);

/// Replaces the triangle just located for `point` by three around it, or hands over to
/// `split_triangle_on_edge`. Returns the newest of them.
tin_triangle& split_triangle(triangle_list& stack, tin_triangle& triangle, tin_point& point);
/// Replaces the two triangles of edge `on_edge_index` by four. A fixed edge leaves two fixed
/// halves.
tin_triangle& split_triangle_on_edge(triangle_list& stack, tin_triangle& triangle,
                                     tin_point& point);

/// Swaps the edges opposite `point` until their circles are empty or they are fixed. `start` has
/// the point as a vertex, before and afterwards.
void optimize_pt(tin_point& point, tin_triangle& start);

/// Swaps the edge between two neighbours when `a` is flat, when its circle holds the far vertex of
/// `b`, or with `force`. Never swaps a fixed edge or turns a triangle over. True when it swapped.
bool swap_test(tin_triangle& a, tin_triangle& b, bool force = false);
/// Gives the quadrilateral around edge `edge` of `a` its other diagonal, in the same two records.
void swap_diagonal(tin_triangle& a, int edge);

/// A circle, kept relative to one of its points so that map coordinates cost it no digits.
struct circle {
    point3 through;
    vector3 to_centre;
    double radius = 0; ///< infinite for three points on one line
};

circle circumcircle(const point3& p, const point3& q, const point3& r);
/// Strictly inside: a point that only rounding has moved off the circle is on it.
bool in_circle(const circle& round, const point3& point);

/// A new triangle without neighbours, which holds its vertices but is on no stack.
tin_triangle& cr_triang(tin_point& first, tin_point& second, tin_point& third);
/// A new triangle on the stack. Pause paging until it is joined to its neighbours.
tin_triangle& add_triangle(triangle_list& stack, tin_point& first, tin_point& second,
                           tin_point& third);
/// Frees a triangle of the stack. Its neighbours are not told.
void delete_triangle(triangle_list& stack, tin_triangle& triangle);

/// Makes `outer`, an edge that another triangle had, edge `edge` of `triangle`, and tells the
/// neighbour, which must be in memory.
void take_edge(tin_triangle& triangle, int edge, const tin_edge& outer);

/// Joins new triangles to each other, and to the rim of the hole that they fill, by their vertices.
class edge_joiner {
public:
    /// `outer` is what the triangle that gets the edge from `from` to `to` will have across it.
    void expect(const tin_point& from, const tin_point& to, const tin_edge& outer);
    void join(tin_triangle& triangle);

private:
    std::map<std::pair<int, int>, tin_edge> across_;
};

/// Widens the edit window around the triangle, while `edit_window_tracking` is on.
void track_change(const tin_triangle& triangle);

bool is_degenerate(const tin_triangle& triangle);

/// An internal error when an edge in memory between two data points has no neighbour.
void check_tin();
/// Read-only use: of the triangles that are in memory more than once, keeps the oldest copy and
/// the pinned ones.
void remove_duplicate_triangles();

void push_pt_stk(double_list<tin_point>& stack, tin_point& point);
tin_point& pop_pt_stk(double_list<tin_point>& stack);

} // namespace qor
