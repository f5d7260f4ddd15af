#include "tests/programs/morvat/morvat_test.h"

namespace qor::test {
namespace {

/// A program that only reads a surface drops the triangles that it has walked past, so that what it
/// holds does not grow with the number of places that it is asked about.
class held_memory : public surface_test {};

TEST_F(held_memory, stays_far_below_the_whole_surface_however_many_places_are_asked) {
    // Near the most points that a surface holds, so that holding it would show plainly.
    const disk_tin tin = build_surface(square_grid(180, 1, 10));
    run_options measured = little_memory;
    measured.measure_memory = true;
    const auto peak_for = [&](int places) {
        write("northran.dta", query_text(places_around(tin, places)));
        const run_result result = run_program("morvat", {"site", "north"}, measured);
        EXPECT_TRUE(succeeded(result));
        return result.peak_memory;
    };

    // What the store counts for each triangle and point in memory; their records take more.
    const auto whole_surface =
        static_cast<long>(51 * tin.triangles.size() + 45 * tin.points.size());
    const long few = peak_for(20);
    const long many = peak_for(2000);
    EXPECT_GT(few, 0);
    EXPECT_LT(many - few, whole_surface) << few << " bytes for 20 places, " << many << " for 2000";
}

} // namespace
} // namespace qor::test
