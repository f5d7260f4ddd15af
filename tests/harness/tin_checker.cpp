/*
 * Reads the triangle and point files of a surface into memory and judges them by its own
 * arithmetic. `read_tin` decodes the records and leaves out free triangle slots, and the checks
 * then work on that copy alone. Each check returns the first fault as text or nothing, and
 * `verdict` turns that into a test result. The geometry rests on signed areas in `long double`,
 * where counter-clockwise is positive. Links between triangles are byte positions in the file, so
 * the triangles must stay in file order for `triangle_at` to find them.
 */
#include "tests/harness/tin_checker.h"

#include "tests/harness/project.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <sstream>

namespace qor::test {
namespace {

using real = long double;

namespace layout = tin_layout;
using layout::coincident_bit, layout::fixed_bit, layout::on_disk_bit, layout::outside_bit,
    layout::trimmed_bit, layout::free_slot, layout::frame_points;

constexpr std::size_t head_size = layout::head::size;
constexpr std::size_t triangle_size = layout::triangle::size;
constexpr std::size_t point_size = layout::point::size;
// The points with the numbers 0 to 3 are the corners of the outer rectangle. An edge without a
// neighbour must run between two of these.
constexpr int outer_frame_points = 4;

// The least determinant, twice the area, that a triangle may have.
constexpr real flat = 1e-10L;
// How deep, as a distance, a point may lie in a circle before it counts as inside.
constexpr real circle_tolerance = 1e-8L;
// How far apart in x, and likewise in y, two places may be and still count as one.
constexpr real same_place = 1e-4L;

/// What is wrong, or nothing.
using fault = std::optional<std::string>;

// With the default of 6 digits a map coordinate such as 4100000.25 would print as 4.1e+06 and tell
// nothing about the point.
template <class... Pieces> std::string say(const Pieces&... pieces) {
    std::ostringstream text;
    text << std::setprecision(15);
    (text << ... << pieces);
    return text.str();
}

testing::AssertionResult verdict(const fault& found) {
    return found ? testing::AssertionFailure() << *found : testing::AssertionSuccess();
}

// Working with differences keeps the numbers small: products of whole map coordinates would use up
// the digits that small triangles need. The conversion to `real` comes before the subtraction, so
// that is done in the wider type.
struct offset {
    real x;
    real y;

    offset(const point3& from, const point3& to) : x{real{to.x} - from.x}, y{real{to.y} - from.y} {}
    real squared() const { return x * x + y * y; }
    real length() const { return std::sqrt(squared()); }
};

// Positive when v points to the left of u: (1, 0) and (0, 1) give 1. The area, the distance from
// an edge and the circle test all take their sign from this.
real cross(const offset& u, const offset& v) {
    return u.x * v.y - u.y * v.x;
}

real twice_area(const point3& a, const point3& b, const point3& c) {
    return cross({a, b}, {a, c});
}

/// How far `p` lies inside the circle through the corners of a counter-clockwise triangle.
real depth_in_circle(const point3& a, const point3& b, const point3& c, const point3& p) {
    // Everything is measured from a. With a, b, c at (0, 0), (1, 0), (0, 1) and p at (1, 1), the
    // power is (1 + 1) / 1 - 2 = 0, so p lies on the circle; with p at (0.5, 0.5) it is 1 - 0.5 =
    // 0.5, the squared radius.
    const offset u{a, b};
    const offset v{a, c};
    const offset w{a, p};
    // The power of the point, radius^2 - distance^2, keeps its digits also for a huge circle.
    const real power =
        (u.squared() * cross(w, v) + v.squared() * cross(u, w)) / cross(u, v) - w.squared();
    // The product of the three sides over four times the area.
    const real radius = u.length() * v.length() * offset{b, c}.length() / (2 * cross(u, v));
    // radius - distance, written as (radius^2 - distance^2) / (radius + distance), so that two
    // nearly equal numbers are not subtracted. The floor of 0 keeps rounding from putting a
    // negative number under the root.
    return power / (radius + std::sqrt(std::max(radius * radius - power, real{0})));
}

// Edge i runs from vertex i to vertex i + 1, and vertex i + 2 faces it. The remainder lets callers
// pass edge + 1 and edge + 2 without wrapping them: edge 2 ends at index 3, which is vertex 0.
int vertex(const disk_triangle& t, int index) {
    return t.vertex[index % 3];
}

// Throws when the vertex is not in the point file, so a check that must report such a vertex calls
// `check_vertex` first.
const point3& corner(const disk_tin& tin, const disk_triangle& t, int index) {
    return tin.points.at(vertex(t, index));
}

real twice_area(const disk_tin& tin, const disk_triangle& t) {
    return twice_area(corner(tin, t, 0), corner(tin, t, 1), corner(tin, t, 2));
}

// A binary search, which needs the triangles in ascending order of offset; `read_tin` keeps them
// so by reading from front to back. A position inside a record or at a free slot gives null.
const disk_triangle* triangle_at(const disk_tin& tin, long position) {
    const auto found = std::partition_point(tin.triangles.begin(), tin.triangles.end(),
                                            [&](const auto& t) { return t.offset < position; });
    return found != tin.triangles.end() && found->offset == position ? &*found : nullptr;
}

std::string name_of_point(const disk_tin& tin, int number) {
    // A number out of range is printed alone, so a triangle with a broken vertex can still be
    // named in a message.
    if (number < 0 || number >= std::ssize(tin.points)) return say(number);
    return say(number, " (", tin.points[number].x, ", ", tin.points[number].y, ")");
}

std::string name_of(const disk_tin& tin, const disk_triangle& t) {
    return say("the triangle at ", t.offset, " [", name_of_point(tin, t.vertex[0]), ", ",
               name_of_point(tin, t.vertex[1]), ", ", name_of_point(tin, t.vertex[2]), "]");
}

// `position` is counted from the start of the file, head included, as the links are, so the two
// can be compared directly.
disk_triangle decode_triangle(std::string_view record, std::size_t position) {
    disk_triangle t{.offset = static_cast<long>(position)};
    for (int i = 0; i < 3; ++i) {
        t.vertex[i] = number_at<std::int32_t>(record, layout::triangle::vertex + 4 * i);
        t.link[i] = number_at<std::int32_t>(record, layout::triangle::link + 4 * i);
        t.twin[i] = number_at<std::uint8_t>(record, layout::triangle::twin + i);
        t.edge_flags[i] = number_at<std::uint8_t>(record, layout::triangle::edge_flags + i);
    }
    t.flags = number_at<std::uint8_t>(record, layout::triangle::flags);
    return t;
}

fault check_vertex(const disk_tin& tin, int number) {
    // The range comes first, because the tests after it use the number as an index.
    if (number < 0 || number >= std::ssize(tin.points))
        return say("has the vertex ", number, ", which is not in the point file");
    if (tin.point_numbers[number] != number)
        return say("has the vertex ", number, ", whose record says ", tin.point_numbers[number]);
    if (!is_finite(tin.points[number])) return say("has the vertex ", number, ", not a number");
    if ((tin.point_flags[number] & coincident_bit) != 0)
        return say("has the vertex ", number, ", which is marked as coincident");
    return {};
}

fault check_triangle(const disk_tin& tin, const disk_triangle& t) {
    // The vertices must hold before the area is taken, since that reads their coordinates.
    for (const int number : t.vertex)
        if (fault found = check_vertex(tin, number)) return found;
    const real area = twice_area(tin, t);
    // Looked at before the sign, so a tiny negative determinant is reported as flat and not as
    // clockwise.
    if (std::abs(area) < flat) return say("is flat: its determinant is ", area);
    if (area < 0) return say("runs clockwise: its determinant is ", area);
    if ((t.flags & ~(outside_bit | trimmed_bit)) != 0)
        return say("is locked or has unknown flags: ", t.flags);
    // The frame has the lowest point numbers, so the smallest vertex tells whether the triangle
    // touches it.
    if (std::ranges::min(t.vertex) < frame_points && (t.flags & outside_bit) == 0)
        return "touches the frame but is not outside";
    return {};
}

// Checks the edge's own flags and link first, then compares it with its twin in the neighbour. It
// runs for each edge of each triangle, so a pair is seen from both sides.
fault check_edge(const disk_tin& tin, const disk_triangle& t, int edge) {
    const int from = vertex(t, edge);
    const int to = vertex(t, edge + 1);
    const bool on_disk = (t.edge_flags[edge] & on_disk_bit) != 0;
    if ((t.edge_flags[edge] & ~(fixed_bit | on_disk_bit)) != 0)
        return say("has unknown flags: ", t.edge_flags[edge]);
    // A link of 0 means no neighbour. It cannot be the position of a triangle, because the head of
    // the file comes first.
    if (t.link[edge] == 0) {
        if (std::max(from, to) >= outer_frame_points) return "has no neighbour, off the hull";
        return on_disk ? fault{"lies on the hull but is marked as on disk"} : fault{};
    }
    if (!on_disk) return say("holds the memory reference ", t.link[edge]);

    const disk_triangle* other = triangle_at(tin, t.link[edge]);
    const int twin = t.twin[edge];
    if (other == nullptr) return say("links to ", t.link[edge], ", where there is no triangle");
    // Must come before `twin` is used as an index into the neighbour's arrays of three.
    if (twin > 2) return say("has the impossible twin ", twin);
    const auto across = [&] { return say("edge ", twin, " of ", name_of(tin, *other)); };
    // The neighbour must name this triangle and also this very edge; a link back by another edge
    // is a fault.
    if (other->link[twin] != t.offset || other->twin[twin] != edge)
        return say("leads to ", across(), ", which does not lead back");
    // Both triangles run counter-clockwise, so they pass their common edge in opposite directions:
    // from 5 to 9 here means from 9 to 5 there.
    if (vertex(*other, twin) != to || vertex(*other, twin + 1) != from)
        return say("has other ends than its twin, ", across());
    if (other->fixed(twin) != t.fixed(edge)) return say("is fixed on one side only: ", across());
    return {};
}

// Two passes, so that a fault in a triangle itself is reported before the faults of edges that
// lead to it.
fault check_triangles(const disk_tin& tin) {
    for (const disk_triangle& t : tin.triangles)
        if (const fault found = check_triangle(tin, t)) return say(name_of(tin, t), ' ', *found);
    for (const disk_triangle& t : tin.triangles)
        for (int edge = 0; edge < 3; ++edge)
            if (const fault found = check_edge(tin, t, edge))
                return say("edge ", edge, " of ", name_of(tin, t), ' ', *found);
    return {};
}

fault check_frame(const disk_tin& tin) {
    if (std::ssize(tin.points) < frame_points) return "the point file lacks the frame";
    const auto [left, bottom, right, top] = tin.extents;
    // Points 0 to 3 lie 0.02 outside the corners of the extents and points 4 to 7 lie 0.01
    // outside. The order of the rows is the order of the point numbers.
    const std::array<point3, frame_points> frame{{{left - 0.02, bottom - 0.02},
                                                  {right + 0.02, bottom - 0.02},
                                                  {right + 0.02, top + 0.02},
                                                  {left - 0.02, top + 0.02},
                                                  {right + 0.01, bottom - 0.01},
                                                  {left - 0.01, top + 0.01},
                                                  {left - 0.01, bottom - 0.01},
                                                  {right + 0.01, top + 0.01}}};
    for (int number = 0; number < frame_points; ++number)
        if (!(offset{frame[number], tin.points[number]}.length() < 1e-6))
            return say("the frame point ", name_of_point(tin, number), " does not fit the extents");

    // Three corners of the outer rectangle span half of it, so their determinant is its whole
    // area, and doubled it matches a sum of determinants. For a frame of 10 by 4 the determinant
    // is 40 and `whole` is 80.
    const real whole = 2 * twice_area(tin.points[0], tin.points[1], tin.points[2]);
    real sum = 0;
    for (const disk_triangle& t : tin.triangles)
        sum += twice_area(tin, t);
    // A gap makes the sum too small and an overlap too large. The tolerance grows with the area,
    // as the rounding of the sum does.
    if (std::abs(sum - whole) > 1e-12 * whole)
        return say("the areas add up to ", sum / 2, ", but the frame has ", whole / 2);
    return {};
}

fault check_counts(const disk_tin& tin) {
    // A point belongs to several triangles but counts once. With 108 different vertices and a
    // frame of 8, `point_count` must be 100.
    std::set<int> vertices;
    for (const disk_triangle& t : tin.triangles)
        vertices.insert(t.vertex.begin(), t.vertex.end());
    if (tin.point_count != std::ssize(vertices) - frame_points)
        return say("point_count is ", tin.point_count, ", but there are ",
                   std::ssize(vertices) - frame_points, " vertices besides the frame");
    if (tin.point_slots != std::ssize(tin.points))
        return say("point_slots is ", tin.point_slots, ", but the point file has ",
                   tin.points.size(), " records");
    // Only too few pages are a fault; spare ones pass.
    if (layout::points_per_page * tin.point_pages < tin.point_slots)
        return say("point_pages is ", tin.point_pages, ", too few for ", tin.point_slots, " slots");
    return {};
}

// Tests each free edge against the far corner of the neighbour. Fixed edges are passed over, as
// they may not be swapped even where the circle test would ask for it, and hull edges have no far
// corner.
fault check_circles(const disk_tin& tin) {
    for (const disk_triangle& t : tin.triangles) {
        for (int edge = 0; edge < 3; ++edge) {
            if (t.fixed(edge) || t.link[edge] == 0) continue;
            const disk_triangle* other = triangle_at(tin, t.link[edge]);
            if (other == nullptr) return say(name_of(tin, t), " has a broken link");
            // Where what was taken out meets anything else, nothing is swapped.
            if (t.removal_marks() != other->removal_marks()) continue;
            // The neighbour's corner that faces the common edge: for twin 2 it is index 4, which
            // is vertex 1.
            const int apex = vertex(*other, t.twin[edge] + 2);
            const real depth = depth_in_circle(corner(tin, t, edge), corner(tin, t, edge + 1),
                                               corner(tin, t, edge + 2), tin.points.at(apex));
            // Negated, so that a depth that is not a number counts as a fault.
            if (!(depth <= circle_tolerance))
                return say("the point ", name_of_point(tin, apex), " lies ", depth,
                           " inside the circle of ", name_of(tin, t));
        }
    }
    return {};
}

// Compares x and y only; two places with different elevations are the same place here.
bool lies_at(const point3& p, const point3& place) {
    return std::abs(p.x - place.x) < same_place && std::abs(p.y - place.y) < same_place;
}

/// Whether the edge between these places is fixed; none when there is no such edge.
std::optional<bool> edge_is_fixed(const disk_tin& tin, const point3& a, const point3& b) {
    // The edge is tried in both directions, since a hull edge is stored only once, in the
    // direction its triangle runs. The first match decides, which relies on both sides having the
    // same fixed flag, as `check_edge` demands.
    for (const disk_triangle& t : tin.triangles) {
        for (int edge = 0; edge < 3; ++edge) {
            const point3& from = corner(tin, t, edge);
            const point3& to = corner(tin, t, edge + 1);
            if ((lies_at(from, a) && lies_at(to, b)) || (lies_at(from, b) && lies_at(to, a)))
                return t.fixed(edge);
        }
    }
    return {};
}

/// How far `point` lies inside the triangle: its distance from the nearest edge, negative outside.
real clearance(const disk_tin& tin, const disk_triangle& t, const point3& point) {
    real least = HUGE_VALL;
    for (int i = 0; i < 3; ++i) {
        const offset edge{corner(tin, t, i), corner(tin, t, i + 1)};
        // The cross product over the edge's length is the distance to the left of the edge, and
        // left is inside. For (0, 0), (4, 0), (0, 4) and the point (1, 1) the distances are 1,
        // 1.41 and 1, so the result is 1.
        least = std::min(least, cross(edge, {corner(tin, t, i), point}) / edge.length());
    }
    return least;
}

/// Of the triangles that `counts` takes, the first that holds `point`, or else the nearest.
template <class Filter>
const disk_triangle* deepest_holder(const disk_tin& tin, const point3& point, Filter counts) {
    // A point meant to be on an edge may miss it by the last bits of its coordinates.
    real best_clearance = -2e-9L;
    const disk_triangle* holder = nullptr;
    for (const disk_triangle& t : tin.triangles) {
        // `invoke` lets the filter be a lambda or a pointer to a member function of the triangle.
        if (!std::invoke(counts, t)) continue;
        const real room = clearance(tin, t, point);
        // The start value is the most by which a point may miss a triangle, so one farther out
        // than that finds no holder and the result is null.
        if (room <= best_clearance) continue;
        best_clearance = room;
        holder = &t;
        // A point on a common edge belongs to the first of its triangles in file order.
        if (room >= 0) break;
    }
    return holder;
}

} // namespace

disk_tin read_tin(const std::filesystem::path& base) {
    const std::string triangles = read_file(base.string() + ".tin");
    const std::string points = read_file(base.string() + ".pnt");
    disk_tin tin;
    if (triangles.size() < head_size) {
        // The test is marked as failed and an empty surface returned, since the fields of the head
        // could not be read.
        ADD_FAILURE() << base << ".tin ends inside its head";
        return tin;
    }
    // A broken last record fails the test but does not stop the reading; the loops below take
    // whole records only.
    EXPECT_EQ((triangles.size() - head_size) % triangle_size, 0U) << ".tin ends inside a record";
    EXPECT_EQ(points.size() % point_size, 0U) << ".pnt ends inside a record";

    tin.head = triangles.substr(0, head_size);
    tin.point_count = number_at<std::int32_t>(tin.head, layout::head::point_count);
    tin.extents = number_at<rectangle>(tin.head, layout::head::extents);
    tin.point_pages = number_at<std::int16_t>(tin.head, layout::head::point_pages);
    tin.point_slots = number_at<std::int32_t>(tin.head, layout::head::point_slots);

    // The first number of a record tells whether its slot is free. Free slots are skipped, but
    // `at` still counts them, so offsets go on matching the links.
    for (std::size_t at = head_size; at + triangle_size <= triangles.size(); at += triangle_size)
        if (number_at<std::int32_t>(triangles, at) != free_slot)
            tin.triangles.push_back(decode_triangle(std::string_view{triangles}.substr(at), at));
    // No point record is left out, even one that no triangle uses, so that the index in `points`
    // stays the record number that vertices refer to.
    for (std::size_t at = 0; at + point_size <= points.size(); at += point_size) {
        tin.points.push_back(number_at<point3>(points, at + layout::point::position));
        tin.point_numbers.push_back(number_at<std::int32_t>(points, at + layout::point::number));
        tin.point_flags.push_back(number_at<std::uint8_t>(points, at + layout::point::flags));
    }
    return tin;
}

testing::AssertionResult is_sound(const disk_tin& tin) {
    // The order matters: `check_frame` adds up areas and so reads the corners of each triangle,
    // which `check_triangles` has by then found in the point file.
    for (const auto check : {check_triangles, check_frame, check_counts})
        if (const fault found = check(tin)) return verdict(found);
    return testing::AssertionSuccess();
}

testing::AssertionResult is_delaunay(const disk_tin& tin) {
    // Without triangles the circle check would find nothing wrong and pass. It takes links and
    // orientation as given, so `is_sound` should hold first.
    return verdict(tin.triangles.empty() ? "there are no triangles" : check_circles(tin));
}

bool has_edge(const disk_tin& tin, const point3& a, const point3& b) {
    return edge_is_fixed(tin, a, b).has_value();
}

bool has_fixed_edge(const disk_tin& tin, const point3& a, const point3& b) {
    // An edge that does not exist gives false, just as one that is not fixed.
    return edge_is_fixed(tin, a, b).value_or(false);
}

// Gives shapes that can be compared between surfaces whatever their point numbers and file order.
// Coordinates are taken from `origin`, so a surface that was moved can be matched with one that
// was not.
std::set<triangle_shape> inside_shapes(const disk_tin& tin, const point3& origin) {
    // By way of whole millionths, or a coordinate that ends in 50 would round by its last bit.
    const auto ten_thousandths = [](real distance) {
        // 1.00005 becomes 1000050 millionths, then exactly 10000.5, which rounds to 10001.
        // Multiplied by 10000 at once it might land just below the half and give 10000.
        return std::llround(std::round(distance * 1e6L) / 100);
    };
    std::set<triangle_shape> shapes;
    for (const disk_triangle& t : tin.triangles) {
        if (!t.inside()) continue;
        triangle_shape shape;
        for (int i = 0; i < 3; ++i) {
            const offset place{origin, corner(tin, t, i)};
            shape[i] = {ten_thousandths(place.x), ten_thousandths(place.y)};
        }
        // The same triangle may be stored from any of its three corners; sorting them makes the
        // shapes equal.
        std::ranges::sort(shape);
        shapes.insert(shape);
    }
    return shapes;
}

const disk_triangle* triangle_holding(const disk_tin& tin, const point3& point) {
    // Takes triangles of the frame and trimmed ones too, unlike `brute_force_elevation`, which
    // asks only those inside.
    return deepest_holder(tin, point, [](const disk_triangle&) { return true; });
}

std::optional<double> brute_force_elevation(const disk_tin& tin, const point3& point) {
    const disk_triangle* t = deepest_holder(tin, point, &disk_triangle::inside);
    if (t == nullptr) return {};
    real weighted = 0;
    // Each corner's elevation is weighted by the area between the point and the edge facing that
    // corner. With elevations 10, 20, 30 at (0, 0), (4, 0), (0, 4), the point (1, 1) gets (4 * 30
    // + 8 * 10 + 4 * 20) / 16 = 17.5.
    for (int i = 0; i < 3; ++i)
        weighted +=
            cross({corner(tin, *t, i), corner(tin, *t, i + 1)}, {corner(tin, *t, i), point}) *
            corner(tin, *t, i + 2).z;
    return static_cast<double>(weighted / twice_area(tin, *t));
}

} // namespace qor::test
