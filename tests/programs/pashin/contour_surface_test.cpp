// From a drawing of contours to a surface, through zintar, pashin and qortin.

#include "platform/text.h"
#include "tests/harness/sites.h"

#include <cmath>

namespace qor::test {
namespace {

constexpr int ring_vertices = 24;

/// A closed contour around the top of a hill at `map_origin`.
site ring(double radius, double elevation) {
    // The vertices lie 15 degrees apart on an ellipse, 0.6 as high as it is wide. The last is at
    // 345 degrees and does not repeat the first, so closing the ring is left to whoever uses it.
    site vertices;
    for (int i = 0; i < ring_vertices; ++i) {
        const double angle = 2 * pi * i / ring_vertices;
        vertices.push_back({radius * std::cos(angle), 0.6 * radius * std::sin(angle), elevation});
    }
    return moved(vertices, map_origin);
}

std::string drawing_text(const std::vector<site>& contours, const point3& spot) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (const site& contour : contours) {
        // One elevation, that of the first vertex, stands for the whole polyline, so a contour
        // must be level and not empty. The flag 70 with value 1 closes it, which adds the segment
        // from the last vertex back to the first.
        text += formatted("0\nPOLYLINE\n8\nCONTOURS\n66\n1\n30\n%f\n70\n1\n", contour[0].z);
        for (const point3& vertex : contour)
            text += formatted("0\nVERTEX\n8\nCONTOURS\n10\n%f\n20\n%f\n", vertex.x, vertex.y) +
                    "30\n0.0\n";
        text += "0\nSEQEND\n";
    }
    text += formatted("0\nPOINT\n8\nSPOTS\n10\n%f\n20\n%f\n30\n%f\n", spot.x, spot.y, spot.z);
    return text + "0\nENDSEC\n0\nEOF\n";
}

point3 between(const point3& p, const point3& q) {
    // The elevation is taken from `p` alone, which is right only while both points lie on the same
    // contour.
    return {(p.x + q.x) / 2, (p.y + q.y) / 2, p.z};
}

class contour_surface : public surface_test {
protected:
    disk_tin build_from_drawing(bool breaklines) const {
        change_defaults([&](project_defaults& d) {
            d.general.contour_data = breaklines;
            d.general.extract_points = true;
            d.tin.linear_supplementing = 8;
        });
        write("northctr.dxf", drawing_text(hill, summit));
        // The programs run in this order because each works on what the one before it left in the
        // project. The checks in the loop are EXPECT, since ASSERT cannot be used in a function
        // that returns a value.
        for (const char* program : {"zintar", "pashin", "qortin"}) {
            const run_result result = run_program(program, {"site", "north"});
            EXPECT_TRUE(succeeded(result)) << program;
            if (std::string_view{program} == "qortin") {
                EXPECT_THAT(lines_of(result.err), testing::UnorderedElementsAreArray(closings()));
            } else {
                EXPECT_EQ(result.err, "") << program;
            }
        }
        return stored_surface();
    }

    /// A closed contour ends where it began, and qortin passes over its last point.
    std::vector<testing::Matcher<std::string>> closings() const {
        std::vector<testing::Matcher<std::string>> warnings;
        for (const site& contour : hill)
            warnings.push_back(testing::MatchesRegex(
                formatted("WARNING: Point [0-9]+ at %.4f,%.4f coincides with an earlier one and "
                          "is passed over",
                          contour[0].x, contour[0].y)));
        return warnings;
    }

    const std::vector<site> hill{ring(100, 10), ring(98, 12), ring(60, 14), ring(20, 16)};
    const point3 summit{map_origin.x, map_origin.y, 17.25};
};

void expect_elevation(const disk_tin& tin, const point3& point) {
    // A point without an elevation is compared as `no_elevation`, so the empty optional is not
    // read.
    EXPECT_NEAR(brute_force_elevation(tin, point).value_or(no_elevation), point.z, 1e-4)
        << point.x - map_origin.x << ", " << point.y - map_origin.y;
}

TEST_F(contour_surface, of_random_points_has_the_elevations_at_the_vertices) {
    const disk_tin tin = build_from_drawing(false);
    EXPECT_TRUE(is_sound(tin));
    // The drawing has 4 * 24 + 1 = 97 distinct points, so the strict comparison asks for some that
    // supplementing added.
    EXPECT_GT(tin.point_count, 4 * ring_vertices + 1);
    expect_elevation(tin, summit);
    for (const site& contour : hill)
        for (const point3& vertex : contour)
            expect_elevation(tin, vertex);
}

TEST_F(contour_surface, of_breaklines_has_the_elevations_all_along_the_contours) {
    const disk_tin tin = build_from_drawing(true);
    EXPECT_TRUE(is_sound(tin));
    expect_elevation(tin, summit);
    for (const site& contour : hill) {
        for (int i = 0; i < ring_vertices; ++i) {
            // Halving twice gives the point a quarter of the way along. The midpoint would be a
            // vertex itself wherever supplementing halved the segment, and would say less about
            // the line between. The remainder brings in the closing segment from vertex 23 to
            // vertex 0.
            const point3 middle = between(contour[i], contour[(i + 1) % ring_vertices]);
            expect_elevation(tin, between(contour[i], middle));
        }
    }
    // The innermost ring has the shortest segments, at most about 5.2 long against 26 on the
    // outermost. Supplementing leaves them whole, so each must survive as a single fixed edge.
    for (int i = 0; i < ring_vertices; ++i)
        EXPECT_TRUE(has_fixed_edge(tin, hill[3][i], hill[3][(i + 1) % ring_vertices])) << i;
}

} // namespace
} // namespace qor::test
