#pragma once

// A surface as it lies on disk, read from the layout and not through the library, and the one
// checker that every test of a TIN calls.

#include "terrain/geometry.h"
#include "tests/harness/tin_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace qor::test {

struct disk_triangle {
    long offset = 0;
    std::array<int, 3> vertex{};
    std::array<int, 3> link{};
    std::array<int, 3> twin{};
    std::array<int, 3> edge_flags{};
    int flags = 0;

    bool inside() const {
        return (flags & (tin_layout::outside_bit | tin_layout::trimmed_bit)) == 0;
    }
    bool trimmed() const { return (flags & tin_layout::trimmed_bit) != 0; }
    /// The marks with which a trim or a delete took it out of the surface. Whatever touches the
    /// frame is outside on disk, for the frame's sake.
    int removal_marks() const {
        const bool off_the_frame = std::ranges::min(vertex) >= tin_layout::frame_points;
        return flags & (off_the_frame ? tin_layout::outside_bit | tin_layout::trimmed_bit
                                      : tin_layout::trimmed_bit);
    }
    bool fixed(int edge) const { return (edge_flags[edge] & tin_layout::fixed_bit) != 0; }
};

struct disk_tin {
    std::string head; ///< the bytes before the first triangle
    rectangle extents;
    int point_count = 0;
    int point_pages = 0;
    int point_slots = 0;
    std::vector<point3> points;     ///< by number
    std::vector<int> point_numbers; ///< as the records have them
    std::vector<int> point_flags;
    std::vector<disk_triangle> triangles; ///< without the free slots
};

/// Reads `base` + ".tin" and ".pnt". The test fails when either ends inside a record.
disk_tin read_tin(const std::filesystem::path& base);

/// Links and twins are mutual, fixed marks are on both sides, every triangle is counter-clockwise
/// and not flat, the areas add up to the frame, whatever touches the frame is outside, the counts
/// of the head fit, and no memory reference, lock or coincidence mark on a vertex is left.
testing::AssertionResult is_sound(const disk_tin& tin);

/// The empty-circle property holds at every edge that is not fixed, nor a border of what a trim or
/// a delete took out, be it with the surface, the frame or what was taken out another way.
testing::AssertionResult is_delaunay(const disk_tin& tin);

/// Whether an edge joins the vertices at these places, and whether it is fixed.
bool has_edge(const disk_tin& tin, const point3& a, const point3& b);
bool has_fixed_edge(const disk_tin& tin, const point3& a, const point3& b);

/// The inside triangles by their corners, in ten-thousandths from `origin`: equal for two TINs of
/// the same shape, however their points are numbered and their records ordered.
using triangle_shape = std::array<std::array<long long, 2>, 3>;
std::set<triangle_shape> inside_shapes(const disk_tin& tin, const point3& origin = {});

/// The triangle of any kind that holds `point`, by a search through all of them: the first one
/// when it lies on an edge; none beyond the frame.
const disk_triangle* triangle_holding(const disk_tin& tin, const point3& point);

/// The elevation at `point` by a search through all inside triangles, their borders included.
std::optional<double> brute_force_elevation(const disk_tin& tin, const point3& point);

} // namespace qor::test
