#pragma once

// Fences on a small grid of whole numbers, where corners, edges and diagonals are hit all the time
// and every answer can be had exactly by brute force.

#include "programs/tembris/ring.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace qor::test {

inline constexpr int grid_size = 12;

struct grid_point {
    std::int64_t x;
    std::int64_t y;
    auto operator<=>(const grid_point&) const = default;
};

/// The first corner is not repeated.
using grid_ring = std::vector<grid_point>;

inline std::int64_t cross(grid_point a, grid_point b, grid_point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

inline bool lies_between(grid_point a, grid_point b, grid_point p) {
    return cross(a, b, p) == 0 && (p.x - a.x) * (p.x - b.x) + (p.y - a.y) * (p.y - b.y) <= 0;
}

/// Whether the point (p.x / divisor, p.y / divisor) is inside the ring and not on it.
inline bool strictly_inside(const grid_ring& corners, grid_point p, std::int64_t divisor = 1) {
    bool inside = false;
    grid_point a{corners.back().x * divisor, corners.back().y * divisor};
    for (const grid_point corner : corners) {
        const grid_point b{corner.x * divisor, corner.y * divisor};
        if (lies_between(a, b, p)) return false;
        if ((a.y > p.y) != (b.y > p.y) && (cross(a, b, p) > 0) == (b.y > a.y)) inside = !inside;
        a = b;
    }
    return inside;
}

/// Whether some point of the segment is strictly inside, or for `inside` false is not. It tries
/// every fraction at which the segment meets the line of an edge, and one between any two of those.
inline bool reaches(bool inside, const grid_ring& corners, grid_point p, grid_point q) {
    struct fraction {
        std::int64_t above;
        std::int64_t below;
    };
    std::vector<fraction> cuts{{0, 1}, {1, 1}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::int64_t at_p = cross(corners[i], corners[(i + 1) % corners.size()], p);
        const std::int64_t at_q = cross(corners[i], corners[(i + 1) % corners.size()], q);
        if (at_p * at_q < 0) cuts.push_back({std::abs(at_p), std::abs(at_p - at_q)});
    }
    std::ranges::sort(cuts,
                      [](fraction a, fraction b) { return a.above * b.below < b.above * a.below; });
    for (std::size_t i = cuts.size() - 1; i > 0; --i)
        cuts.push_back({cuts[i - 1].above + cuts[i].above, cuts[i - 1].below + cuts[i].below});
    return std::ranges::any_of(cuts, [&](fraction t) {
        const grid_point scaled{p.x * t.below + (q.x - p.x) * t.above,
                                p.y * t.below + (q.y - p.y) * t.above};
        return strictly_inside(corners, scaled, t.below) == inside;
    });
}

inline bool is_simple(const grid_ring& corners) {
    const std::size_t count = corners.size();
    for (std::size_t i = 0; i < count; ++i) {
        const grid_point a = corners[i], b = corners[(i + 1) % count];
        for (std::size_t k = (i + 2) % count; k != i; k = (k + 1) % count) {
            const grid_point c = corners[k], d = corners[(k + 1) % count];
            if (lies_between(a, b, c) ||
                (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0))
                return false;
        }
    }
    return true;
}

inline grid_point random_grid_point(std::mt19937& random) {
    const auto coordinate = [&] { return static_cast<std::int64_t>(random() % (grid_size + 1)); };
    return {coordinate(), coordinate()};
}

/// Grows a triangle by corners that keep it simple, and then forgets the triangle where it can.
inline grid_ring random_simple_ring(std::mt19937& random) {
    grid_ring corners{{2, 2}, {10, 4}, {6, 10}};
    for (auto tries = random() % 400; tries > 0; --tries) {
        grid_ring changed = corners;
        const auto place = changed.begin() + random() % changed.size();
        if (tries % 8 == 0 && changed.size() > 3)
            changed.erase(place);
        else
            changed.insert(place, random_grid_point(random));
        if (is_simple(changed)) corners = changed;
    }
    return corners;
}

/// Awkward simple rings and `random_count` random ones, each in both directions.
inline std::vector<grid_ring> simple_rings(int random_count) {
    // clang-format off
    std::vector<grid_ring> rings{
        // a square that begins in the middle of its lowest edge
        {{6, 2}, {10, 2}, {10, 6}, {10, 10}, {6, 10}, {2, 10}, {2, 6}, {2, 2}},
        // an L, likewise
        {{4, 0}, {8, 0}, {12, 0}, {12, 4}, {8, 4}, {4, 4}, {4, 8}, {4, 12}, {0, 12}, {0, 0}},
        // a comb with its teeth up, and one with its teeth down
        {{0, 0}, {10, 0}, {10, 12}, {8, 12}, {8, 2}, {6, 2}, {6, 12}, {4, 12}, {4, 2}, {2, 2},
         {2, 12}, {0, 12}},
        {{0, 12}, {0, 0}, {2, 8}, {4, 0}, {6, 8}, {8, 0}, {10, 8}, {12, 0}, {12, 12}},
        // a spiral
        {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 7}, {6, 7}, {6, 6},
         {2, 6}, {2, 10}, {10, 10}, {10, 2}, {0, 2}},
        // stairs whose inner corners are in line with the lowest one
        {{0, 0}, {3, 0}, {3, 3}, {6, 3}, {6, 6}, {9, 6}, {9, 9}, {12, 9}, {12, 12}, {0, 12}},
    };
    // clang-format on
    std::mt19937 random{1};
    std::generate_n(std::back_inserter(rings), random_count,
                    [&] { return random_simple_ring(random); });
    for (std::size_t i = rings.size(); i-- > 0;)
        rings.push_back({rings[i].rbegin(), rings[i].rend()});
    return rings;
}

/// Where the grid lies in the world. With a step of 0.1 nothing is exactly in line any more.
struct grid_placing {
    double x;
    double y;
    double step;

    point3 operator()(grid_point p) const {
        return {x + static_cast<double>(p.x) * step, y + static_cast<double>(p.y) * step};
    }

    ring operator()(const grid_ring& corners) const {
        ring closed;
        for (std::size_t i = 0; i <= corners.size(); ++i)
            closed.push_back((*this)(corners[i % corners.size()]));
        return closed;
    }
};

inline const std::vector<grid_placing> grid_placings{
    {0, 0, 1}, {-0.7, -0.3, 0.1}, {500000, 4100000, 0.1}, {500000.123, 4100000.456, 87.31}};

inline std::ostream& operator<<(std::ostream& stream, grid_point p) {
    return stream << '{' << p.x << ", " << p.y << '}';
}

} // namespace qor::test
