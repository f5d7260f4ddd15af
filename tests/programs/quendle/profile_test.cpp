/*
 * Cuts lines through triangulated surfaces with quendle and checks the stations and elevations
 * stored in site.xsb. On the varied sites, the expected stations come from a plain search over
 * every inside triangle, and the elevations from a search or from the known plane. The smaller
 * surfaces have profiles that can be worked out by hand, among them voids, a wall and lines that
 * barely touch the ground.
 */
#include "tests/harness/site_variants.h"
#include "tests/programs/quendle/stored_sections.h"

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Stations before the start or past the end are allowed and lie on the extended line: on a line of
// length 10, station -30 is three lengths before the start. The two ends must differ, as their
// distance is the divisor.
point3 at_station(const segment& line, double station) {
    const double part = station / plane_distance(line.first, line.second);
    return {std::lerp(line.first.x, line.second.x, part),
            std::lerp(line.first.y, line.second.y, part)};
}

/// Where the line starts, ends, and meets an edge or a vertex of an inside triangle.
std::vector<double> stations_by_search(const disk_tin& tin, const segment& line) {
    const double length = plane_distance(line.first, line.second);
    const vector3 way = vector_between(line.first, line.second);
    const auto across_and_along = [&](int vertex) {
        // The cross product over the length gives the signed distance from the line, the dot
        // product over the length the station. For a line from (0, 0) to (10, 0), the vertex (3,
        // 4) has side 40 / 10 = 4 and station 30 / 10 = 3.
        const vector3 to = vector_between(line.first, tin.points[vertex]);
        return std::pair{(way.x * to.y - way.y * to.x) / length,
                         (way.x * to.x + way.y * to.y) / length};
    };

    std::vector<double> stations;
    if (brute_force_elevation(tin, line.first)) stations.push_back(0);
    if (brute_force_elevation(tin, line.second)) stations.push_back(length);
    for (const disk_triangle& triangle : tin.triangles)
        for (int i = 0; i < 3 && triangle.inside(); ++i) {
            const auto [side, station] = across_and_along(triangle.vertex[i]);
            const auto [next_side, next_station] = across_and_along(triangle.vertex[(i + 1) % 3]);
            // A vertex this close counts as on the line and gives its own station. The branch
            // below leaves out edges that end in such a vertex, because rounding alone would
            // decide on which side it lies.
            if (std::abs(side) < 2e-6)
                stations.push_back(station);
            else if (side * next_side < 0 && std::abs(next_side) >= 2e-6)
                stations.push_back(std::lerp(station, next_station, side / (side - next_side)));
        }
    // Edges were met with the endless line, so what lies beyond the two ends is dropped here. An
    // edge shared by two triangles leaves its station twice, which does no harm as the caller only
    // looks each one up.
    std::erase_if(stations, [&](double station) { return station < 0 || station > length; });
    return stations;
}

class profiles_anywhere : public site_variant_test {
public:
    /// At random, from vertex to vertex, and along the rows, borders and diagonals of a grid.
    std::vector<segment> lines() const {
        std::vector<segment> all;
        const site ends =
            moved(scattered(40, 140, 5), {tin.extents.min_x - 10, tin.extents.min_y - 10});
        // The points are used up in pairs, so their number has to be even.
        for (std::size_t i = 0; i < ends.size(); i += 2)
            all.push_back({ends[i], ends[i + 1]});
        // The numbers fit a grid of 11 by 11 vertices counted row by row, 0 to 120: 33 to 43 is a
        // whole row, 0 to 120 a diagonal, and 0 to 65 runs from a corner to the far end of the
        // sixth row.
        for (const auto& [from, to] : {std::pair{0, 10},
                                       {0, 110},
                                       {10, 120},
                                       {110, 120},
                                       {0, 120},
                                       {10, 110},
                                       {33, 43},
                                       {5, 115},
                                       {0, 65},
                                       {24, 25}}) {
            const segment line{points[from], points[to]};
            all.push_back(line);
            all.push_back({line.second, line.first});
            // The same straight line again, now from 30 before its first vertex to 200 after it.
            all.push_back({at_station(line, -30), at_station(line, 200)});
        }
        return all;
    }

    // Looks both ways: each station found by the search must be in the profile, and each point of
    // the profile must lie on the surface at the right height. The search uses the line as stored
    // in the file.
    void check(const stored_section& section) const {
        const std::vector<stored_station>& profile = section.profiles.at(0).points;
        for (const double station : stations_by_search(tin, section.line))
            EXPECT_THAT(profile,
                        testing::Contains(testing::Field(&stored_station::station,
                                                         testing::DoubleNear(station, 1e-4))));

        // Below any station by enough for a first point at 0 to pass the test of distance.
        double last_station = -1;
        for (const auto& [offset, station, elevation] : profile) {
            // The exchange yields the station before and remembers this one, so the test covers
            // order and duplicates at once: two points closer than 1e-4, or out of order, fail.
            EXPECT_GE(station - std::exchange(last_station, station), 1e-4);
            const point3 place = at_station(section.line, station);
            const std::optional<double> z = elevation_near(place);
            ASSERT_TRUE(z) << "off the surface at " << station;
            // Where the ground is not rough its plane is known, and the elevation is held against
            // that instead of the triangles.
            EXPECT_NEAR(elevation, GetParam().rough ? *z : tilted_plane(place, GetParam().origin),
                        1e-6)
                << "at " << station;
        }
    }

    /// The vertices along the border of a turned grid miss the line by their rounding.
    std::optional<double> elevation_near(const point3& place) const {
        // Only a place that no triangle contains falls back on a vertex within 1e-5, and takes the
        // elevation there.
        if (const std::optional<double> z = brute_force_elevation(tin, place)) return z;
        for (const point3& vertex : points)
            if (plane_distance(vertex, place) < 1e-5) return brute_force_elevation(tin, vertex);
        return std::nullopt;
    }
};
INSTANTIATE_TEST_SUITE_P(on, profiles_anywhere, site_variants(), testing::PrintToStringParamName());

TEST_P(profiles_anywhere, have_every_crossing_once_with_its_elevation) {
    write("site.xst", section_text(lines()));
    ASSERT_TRUE(succeeded(run_program("quendle", {"site", "north"}, GetParam().machine)));
    const std::vector<stored_section> sections = read_groups(read("site.xsb")).at(0).sections;
    ASSERT_EQ(sections.size(), lines().size());
    for (const stored_section& section : sections) {
        SCOPED_TRACE("section " + section.name);
        check(section);
    }
}

class profiles : public surface_test {
public:
    std::vector<std::pair<double, double>> cut(const segment& line) const {
        // Without the old file the group is always new, so no run stops to ask about it.
        std::filesystem::remove(file("site.xsb"));
        write("site.xst", section_text({line}));
        EXPECT_TRUE(succeeded(run_program("quendle", {"site", "north"})));
        const std::vector<stored_group> groups = read_groups(read("site.xsb"));
        std::vector<std::pair<double, double>> rounded;
        // Rounding to six decimals lets the tests compare with plain numbers.
        for (const stored_station& point : groups.at(0).sections.at(0).profiles.at(0).points)
            rounded.emplace_back(std::round(point.station * 1e6) / 1e6,
                                 std::round(point.elevation * 1e6) / 1e6);
        return rounded;
    }
};

TEST_F(profiles, have_only_the_points_that_are_on_the_surface) {
    build_surface({{0, 0, 10}, {100, 0, 20}, {50, 100, 30}});
    // The ground is 10 + x / 10 + 0.15 y. At y = 50 the triangle reaches from x = 25 to x = 75,
    // which is 35 and 85 from the start at x = -10, with elevations 20 and 25.
    EXPECT_THAT(cut({{-10, 50}, {200, 50}}), ElementsAre(Pair(35, 20), Pair(85, 25)));
    EXPECT_THAT(cut({{50, 50}, {75, 50}}), ElementsAre(Pair(0, 22.5), Pair(25, 25)));
    EXPECT_THAT(cut({{80, 0}, {20, 0}}), ElementsAre(Pair(0, 18), Pair(60, 12)));
    // The line touches the triangle at its top vertex alone, and that gives one point. Below, a
    // section without length gives one as well.
    EXPECT_THAT(cut({{0, 100}, {100, 100}}), ElementsAre(Pair(50, 30)));
    EXPECT_THAT(cut({{50, 50}, {50, 50}}), ElementsAre(Pair(0, 22.5)));
    // Within the extents of the triangle but beside it, so there is no point at all.
    EXPECT_THAT(cut({{1, 90}, {10, 99}}), ElementsAre());
}

TEST_F(profiles, pass_over_a_vertex_without_elevation_when_the_header_asks_for_that) {
    build_surface({{0, 0, no_elevation},
                   {-10, 0, 7},
                   {0, -10, 7},
                   {10, 0, 7},
                   {0, 10, 7},
                   {-15, 15, 7},
                   {15, 15, 7}});
    // Stations 3 and 13 are x = -5 and x = 5, where the line meets the edges around the middle
    // vertex. The edge from that vertex to (0, 10), at station 8, is left out.
    EXPECT_THAT(cut({{-8, 5}, {8, 5}}),
                ElementsAre(Pair(0, 7), Pair(3, 7), Pair(13, 7), Pair(16, 7)));
    EXPECT_THAT(cut({{-10, 0}, {10, 0}}), ElementsAre(Pair(0, 7), Pair(20, 7)));

    // The replacement has the two bytes of the switch, so nothing behind it in the file moves.
    // With the switch at zero the edge at station 8 counts too, which makes five points.
    write(
        "north.tin",
        read("north.tin").replace(tin_layout::head::null_elevation_switch, 2, bytes_of(short{0})));
    EXPECT_THAT(cut({{-8, 5}, {8, 5}}), testing::SizeIs(5));
}

struct place_and_machine {
    const char* name;
    point3 origin;
    run_options machine;
};

// The test names are made from this output, so each name must be unique and hold only letters,
// digits and underscores.
std::ostream& operator<<(std::ostream& stream, const place_and_machine& variant) {
    return stream << variant.name;
}

/// On a lattice 10 apart, the ground 100 + x / 10 but for a void around (20, 20). A line and its
/// reverse meet the same edges, and both borders of the void, in the same places.
class void_borders : public surface_test, public testing::WithParamInterface<place_and_machine> {};

INSTANTIATE_TEST_SUITE_P(on, void_borders,
                         testing::Values(place_and_machine{"origin", {}, {}},
                                         place_and_machine{"origin_paged", {}, little_memory},
                                         place_and_machine{"map", map_origin, {}},
                                         place_and_machine{"map_paged", map_origin, little_memory}),
                         testing::PrintToStringParamName());

TEST_P(void_borders, are_met_by_a_line_and_its_reverse) {
    const auto& [name, origin, machine] = GetParam();
    site lattice;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            lattice.push_back({10.0 * i, 10.0 * j, i == 2 && j == 2 ? no_elevation : 100.0 + i});
    build_surface(moved(lattice, origin));

    // At y = 21 the line starts at x = 1, meets a diagonal at 9 and enters the void at the edge x
    // = 10. It leaves the void at the diagonal from (30, 20) to (20, 30), at x = 29, meets the
    // edge at 30 and ends on a diagonal at 39. The edges at 19 and 20 end in the void vertex and
    // give no point.
    const std::vector<double> crossings{1, 9, 10, 29, 30, 39};
    const segment line{{origin.x + 1, origin.y + 21}, {origin.x + 39, origin.y + 21}};
    for (const segment& cut : {line, segment{line.second, line.first}}) {
        std::filesystem::remove(file("site.xsb"));
        write("site.xst", section_text({cut}));
        ASSERT_TRUE(succeeded(run_program("quendle", {"site", "north"}, machine)));
        const std::vector<stored_station> points =
            read_groups(read("site.xsb")).at(0).sections.at(0).profiles.at(0).points;
        ASSERT_EQ(points.size(), crossings.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The reverse line meets the crossings from the back: its second point is x = 30, at
            // station 39 - 30 = 9.
            const double x =
                cut.first.x < cut.second.x ? crossings[i] : crossings[crossings.size() - 1 - i];
            EXPECT_NEAR(points[i].station, std::abs(x - (cut.first.x - origin.x)), 1e-6) << i;
            EXPECT_NEAR(points[i].elevation, 100 + x / 10, 1e-9) << i;
        }
    }
}

TEST_F(profiles, keep_the_top_and_the_foot_of_a_wall) {
    // Foot and top are two vertices only 0.0001 apart. Taking them for one point would lose the 5
    // or the 9.
    build_surface({{0, 0, 5}, {10, 0, 5}, {10.0001, 0, 9}, {20, 0, 9}, {10, 50, 7}, {10, -50, 7}});
    EXPECT_THAT(cut({{0, 0}, {20, 0}}),
                ElementsAre(Pair(0, 5), Pair(10, 5), Pair(10.0001, 9), Pair(20, 9)));
}

} // namespace
} // namespace qor::test
