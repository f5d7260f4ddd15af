#pragma once

// The sites on which every program that reads elevations must be right.

#include "tests/harness/sites.h"

#include <cmath>
#include <ostream>

namespace qor::test {

struct site_variant {
    const char* name;
    site points; ///< on the tilted plane, before they are moved
    point3 origin;
    bool rough = false;
    bool trimmed = false;
    run_options machine;
};

inline std::ostream& operator<<(std::ostream& stream, const site_variant& variant) {
    return stream << variant.name;
}

inline auto site_variants() {
    return testing::Values(
        site_variant{"scattered_plane", scattered(300)},
        site_variant{"grid_plane_on_map", square_grid(11), map_origin, false, false, little_memory},
        site_variant{"grid_rough", square_grid(11), {}, true},
        site_variant{"turned_30", square_grid(11, 10, 30), {}, false},
        site_variant{"turned_135", square_grid(11, 10, 135), map_origin, true},
        site_variant{"turned_200", square_grid(11, 10, 200), {}, true, false, little_memory},
        site_variant{"turned_290", square_grid(11, 10, 290), map_origin, false},
        site_variant{"trimmed", scattered(300), {}, true, true},
        site_variant{"trimmed_on_map", scattered(300), map_origin, true, true, little_memory});
}

/// Has the surface "north" built from the variant. A test that trims must run `skelmir`.
class site_variant_test : public surface_test, public testing::WithParamInterface<site_variant> {
public:
    void SetUp() override {
        const site_variant& variant = GetParam();
        points = moved(variant.rough ? roughened(variant.points) : variant.points, variant.origin);
        tin = build_surface(points);
        if (!variant.trimmed) return;
        const std::size_t untrimmed = inside_shapes(tin).size();
        ASSERT_TRUE(succeeded(run_program("skelmir", {"site", "north", "12"})));
        tin = stored_surface();
        ASSERT_LT(inside_shapes(tin).size(), untrimmed);
    }

    /// Gives the project a grid of cells 5 by 4, turned by `angle` about the middle of the
    /// surface, its corners 60 from the middle.
    void define_turned_grid(double angle) {
        const rectangle& box = tin.extents;
        const point3 centre{(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2};
        const vector3 half{60 * std::cos(angle + pi / 4), 60 * std::sin(angle + pi / 4)};
        change_defaults([&](project_defaults& d) {
            d.thrd.grid = {.start_x = centre.x - half.x,
                           .start_y = centre.y - half.y,
                           .end_x = centre.x + half.x,
                           .end_y = centre.y + half.y,
                           .rotation = angle,
                           .cell_size_n = 5,
                           .cell_size_m = 4};
        });
    }

    site points;
    disk_tin tin;
};

} // namespace qor::test
