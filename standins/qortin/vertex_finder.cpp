#include "standins/qortin/vertex_finder.h"

#include "terrain/pageio.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor {
namespace {

/// Distances closer than this differ by rounding, which must not decide between two vertices.
constexpr double same_distance = 1e-7;

bool wider_than_high(const rectangle& box) {
    return box.max_x - box.min_x >= box.max_y - box.min_y;
}

} // namespace

vertex_finder::vertex_finder() : along_x_{wider_than_high(dtm.header.extents)} {
    for (int number = frame_point_count; number < dtm.next_point_number; ++number) {
        const tin_point& point = get_point(number);
        if ((point.flags & PT_COINCIDENT) == 0) vertices_.push_back(entry_for(point, number));
        if (number % points_per_page == 0) check_memory();
    }
    std::ranges::sort(vertices_, {}, &vertex::along);
}

int vertex_finder::nearest(const point3& place) const {
    const vertex from = entry_for(place);
    int best = std::numeric_limits<int>::max();
    double least = std::numeric_limits<double>::infinity();
    const auto search = [&](auto candidate, auto end) {
        for (; candidate != end; ++candidate) {
            const double along = std::abs(candidate->along - from.along);
            const double across = std::abs(candidate->across - from.across);
            if (along > least + same_distance) return;
            if (across > least + same_distance) continue;

            const double distance = std::hypot(along, across);
            if (distance > least + same_distance) continue;
            best = distance < least - same_distance ? candidate->number
                                                    : std::min(best, candidate->number);
            least = std::min(least, distance);
        }
    };

    const auto middle = std::ranges::lower_bound(vertices_, from.along, {}, &vertex::along);
    search(middle, vertices_.end());
    search(std::reverse_iterator{middle}, vertices_.rend());
    return best;
}

vertex_finder::vertex vertex_finder::entry_for(const point3& place, int number) const {
    return along_x_ ? vertex{place.x, place.y, number} : vertex{place.y, place.x, number};
}

} // namespace qor
