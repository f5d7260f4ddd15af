/*
 * Checks which triangles and edges the TIN view draws, on which layer and at what elevation. Most
 * tests store a surface and defaults, run the viewer and compare its items with values worked out
 * again from the stored TIN. The layer test instead sets the shared defaults in this process and
 * calls write_range_layer directly, so it needs neither a surface nor a run. The last test covers
 * the redraw of an edit window, which follows rules of its own.
 */
#include "programs/brovan/tin_view.h"
#include "tests/harness/dxb_bytes.h"
#include "tests/programs/brovan/brovan_test.h"

namespace qor::test {
namespace {

using namespace tin_layout;

using tin_view = brovan_test;

TEST_F(tin_view, every_edge_of_the_surface_is_drawn_once) {
    const std::pair<const char*, site> sites[] = {
        {"scattered", scattered(700)},
        {"grid", moved(square_grid(8), map_origin)},
        {"nearly level", {{0, 0, 1}, {9e9, 1e-6, 2}, {4e9, 5e8, 3}, {4e9, -5e8, 4}, {5e9, 0, 5}}},
        {"nearly level grid", moved(square_grid(8, 10, 1e-5), map_origin)}};
    choose(view_entity::lines_2d, true, false);
    for (const auto& [name, points] : sites) {
        SCOPED_TRACE(name);
        build_surface(points);
        // The gap leaves edges with an inside triangle on one side only, and these still have to
        // be drawn.
        const disk_tin tin = take_out([](const point3& p) { return p.x < 30 && p.y > 40; });

        std::set<directed_edge> expected;
        for (const auto& [from, to] : inside_edges(tin))
            expected.insert(undirected(from, to));
        std::multiset<directed_edge> drawn;
        for (const drawing_item& item : view()) {
            ASSERT_EQ(item.kind, item_kind::line);
            ASSERT_EQ(item.layer, "TIN-VIEW");
            drawn.insert(undirected(place_of(item.points[0]), place_of(item.points[1])));
        }
        EXPECT_TRUE(std::ranges::equal(drawn, expected));
    }
}

TEST_F(tin_view, every_inside_triangle_is_one_face_on_the_layer_of_its_range) {
    build_surface(moved(roughened(scattered(300)), map_origin));
    const disk_tin tin = take_out([](const point3& p) { return p.x < map_origin.x + 20; });
    const double level = tin.points[100].z;
    choose(view_entity::faces_3d, true, false);

    for (const range_kind kind : {range_kind::slope, range_kind::elevation}) {
        // The elevation of one of the points serves as the limit, so that triangles fall on both
        // sides of it. The check for two layers at the end fails if they do not.
        const double limit = kind == range_kind::slope ? 40 : level;
        change_defaults([&](project_defaults& d) {
            d.general.range_view = true;
            d.tin.range_type = kind;
            d.tin.range_count = 1;
            d.tin.ranges[0].begin = -1000;
            d.tin.ranges[0].end = limit;
            d.tin.ranges[0].layer = "LOW";
        });
        const drawing faces = view();
        std::set<directed_edge> edges;
        std::set<std::string> layers;
        for (const drawing_item& face : faces) {
            const site& p = face.points;
            // A directed edge belongs to one triangle, so a failed insertion means that a face was
            // drawn twice.
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(edges.emplace(place_of(p[i]), place_of(p[i + 1])).second);
            const plane_equation plane = plane_coefficients(p[0], p[1], p[2]);
            // Slope is a percentage, 100 times the length of the plane's gradient; elevation is
            // the mean of the three corners.
            const double value = kind == range_kind::slope ? 100 * std::hypot(plane.a, plane.b)
                                                           : (p[0].z + p[1].z + p[2].z) / 3;
            EXPECT_EQ(face.layer, value <= limit ? "LOW" : "TIN-VIEW");
            layers.insert(face.layer);
        }
        EXPECT_EQ(edges, inside_edges(tin));
        EXPECT_EQ(layers.size(), 2u);
    }
}

TEST_F(tin_view, a_range_holds_its_end_and_only_the_first_its_begin) {
    defaults.tin.tin_layer = "NONE";
    defaults.tin.range_count = 3;
    // The first range that fits wins: 20 lies in both B and C and goes to B. The begin counts only
    // for the first range, so 0 is in A but 10 is in none. With a count of 3 the fourth range is
    // ignored, and 35 gets the layer of the TIN.
    defaults.tin.ranges = {{{0, 5}, {10, 20}, {15, 30}, {30, 40}}};
    for (char name = 'A'; view_range & range : defaults.tin.ranges)
        range.layer = std::string{name++};

    const std::pair<double, std::string> cases[] = {
        {-1, "NONE"}, {0, "A"}, {5, "A"}, {10, "NONE"}, {20, "B"}, {21, "C"}, {35, "NONE"}};
    for (const auto& [value, layer] : cases) {
        binary_file out{"layer", file_mode::create};
        write_range_layer(out, value);
        ASSERT_TRUE(out.close());
        EXPECT_EQ(read_file("layer"), dxb_layer_item(layer)) << value;
    }
}

TEST_F(tin_view, elevations_are_scaled_about_the_base_or_the_lowest_point) {
    build_surface({{0, 0, 10}, {8, 0, 14}, {0, 6, 20}});
    // A stored base of 0 stands for the lowest point, here 10; any other value is used as it is.
    // With a scale of -2, the elevation 14 becomes 10 - 2 * 4 = 2 about base 10 and 4 - 2 * 10 =
    // -16 about base 4.
    for (const auto& [stored, base] : {std::pair{0.0, 10.0}, {4.0, 4.0}}) {
        change_defaults([elevation = stored](project_defaults& d) {
            d.tin.base_elevation = elevation;
            d.tin.vertical_scale = -2;
        });
        const std::map<place, double> z{{{0, 0}, 10}, {{8, 0}, 14}, {{0, 6}, 20}};
        for (const view_entity entity : {view_entity::lines_3d, view_entity::faces_3d}) {
            choose(entity, true, false);
            const drawing items = view();
            EXPECT_EQ(items.size(), entity == view_entity::lines_3d ? 3u : 1u);
            for (const drawing_item& item : items)
                for (const point3& p : item.points)
                    EXPECT_EQ(p.z, base - 2 * (z.at(place_of(p)) - base));
        }
        // The base found from the lowest point must not be written back, or it would stay fixed
        // when the surface changes.
        EXPECT_EQ(stored_defaults().tin.base_elevation, stored);
    }

    choose(view_entity::solids_2d, true, false);
    const drawing solids = view();
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].kind, item_kind::solid);
    // A solid has four corners, so a triangle repeats its second as the fourth.
    EXPECT_EQ(place_of(solids[0].points[3]), place_of(solids[0].points[1]));
}

TEST_F(tin_view, a_redraw_has_only_the_triangles_in_the_edit_window) {
    build_surface(square_grid(6));
    choose(view_entity::faces_3d, true, true);
    change_defaults(
        [](project_defaults& d) { d.general.interactive = d.general.range_view = true; });
    EXPECT_TRUE(failed_with(brovan({"/E"}), "Edit Window Not Set."));

    // The left side misses x = 10 by 0.00005 and still takes those points in, while the top misses
    // y = 30 by 0.001 and loses them. That leaves two cells, or four triangles, with y from 10 to
    // 20.
    patch_tin(head::edit_window, bytes_of(10.00005, 10.0, 30.0, 29.999));
    EXPECT_EQ(brovan({"/edit"}).message, "10.000050 10.000000\n30.000000 29.999000\nTIN-VIEW");
    const drawing faces = view({"/E"});
    EXPECT_EQ(faces.size(), 4u);
    for (const drawing_item& face : faces) {
        // A redraw ignores the range layers even though the range view is on.
        EXPECT_EQ(face.layer, "TIN-VIEW");
        for (const point3& p : face.points)
            EXPECT_TRUE(contains({10, 10, 30, 20}, p));
    }
    EXPECT_FALSE(has("north.bak"));

    choose(view_entity::lines_2d, false, true);
    // The redraw draws triangles even with the border view alone chosen, and edges they share are
    // not merged: 4 * 3 = 12 lines.
    EXPECT_EQ(view({"/E"}).size(), 12u);
}

} // namespace
} // namespace qor::test
