#pragma once

// For tests that work on the current TIN through the library itself.

#include "terrain/deltri.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/surface.h"
#include "tests/harness/sites.h"

namespace qor::test {

/// The budgets of a machine with enough memory and of one with 70000 bytes.
inline constexpr std::int32_t ample_budget = 983040;
inline constexpr std::int32_t tight_budget = 4465;

class tin_test : public surface_test {
public:
    /// Starts the surface "north" as a frame around `points`, none of which is inserted yet.
    static void begin_tin(const site& points) {
        free_dtm();
        init_dtm();
        for (const point3& point : points)
            widen_extents(point);
        ASSERT_TRUE(open_tin_files(file_mode::create));
        write_dtm_header(dtm.tin_file);
        init_dtm_mem();
        dtm.write_back_switch = true;
        create_frame();
        dtm.surface.point_slots = frame_point_count;
    }

    static insertion add_point(const point3& point) {
        dtm.next_point_number = dtm.surface.point_slots++;
        return insert_pt(dtm.triangle_stack, cache_point({point, dtm.next_point_number}));
    }

    /// Inserts the points in their order, so that point i gets the number i + 8.
    static void triangulate(const site& points) {
        begin_tin(points);
        for (const point3& point : points)
            add_point(point);
    }

    /// Makes exactly these triangles, of indexes into `points`, the whole TIN: it has no frame.
    static void lay_triangles(const site& points, const std::vector<std::array<int, 3>>& corners) {
        const paging_pause no_paging;
        begin_tin(points);
        flush_all_triangles();
        for (const point3& point : points)
            cache_point({point, dtm.surface.point_slots++});
        dtm.next_point_number = dtm.surface.point_slots;
        edge_joiner joiner;
        for (const auto& [a, b, c] : corners)
            joiner.join(
                add_triangle(dtm.triangle_stack, data_point(a), data_point(b), data_point(c)));
    }

    static tin_point& data_point(int index) { return get_point(index + frame_point_count); }

    disk_tin save() const {
        write_back_all();
        close_tin_files();
        free_dtm();
        return stored_surface();
    }

    static void open_for_update() {
        free_dtm();
        ASSERT_TRUE(open_tin_files(file_mode::update));
        read_dtm_header(dtm.tin_file);
        init_dtm_mem();
        dtm.write_back_switch = true;
        dtm.next_point_number = dtm.surface.point_slots;
        load_first_triangle();
    }

    /// Triangulates, saves and selects the surface for reading.
    disk_tin open_for_reading(const site& points) const {
        triangulate(points);
        disk_tin tin = save();
        EXPECT_TRUE(select_surface("north"));
        return tin;
    }
};

/// Where a site lies and how much memory there is: no answer may depend on either.
struct circumstances {
    const char* name;
    point3 origin;
    std::int32_t budget;
};

inline const auto all_circumstances = testing::Values(
    circumstances{"local", {}, ample_budget}, circumstances{"local_tight", {}, tight_budget},
    circumstances{"map", map_origin, ample_budget},
    circumstances{"map_tight", map_origin, tight_budget});

inline std::string circumstances_name(const testing::TestParamInfo<circumstances>& info) {
    return info.param.name;
}

class anywhere_test : public tin_test, public testing::WithParamInterface<circumstances> {
public:
    anywhere_test() { run.memory_budget = GetParam().budget; }

    static const point3& origin() { return GetParam().origin; }
    static site here(const site& points) { return moved(points, origin()); }
    static point3 at(double x, double y) { return {origin().x + x, origin().y + y}; }
};

} // namespace qor::test
