/*
 * Compares the drawn border of a surface with one worked out from its stored triangles. A test
 * builds a surface, may take triangles out by setting flag bits in north.tin, and hands the
 * expected edges to expect_border, which runs the viewer and checks its lines. Where triangles are
 * taken out, the tests work from the TIN that take_out returns, because the one from build_surface
 * still has the old flags. The last tests also switch to other views and entity types and look at
 * the drawing directly.
 */
#include "tests/programs/brovan/brovan_test.h"

namespace qor::test {
namespace {

/// The edges that have the surface on their right side only.
std::set<directed_edge> boundary_of(const disk_tin& tin) {
    const std::set<directed_edge> inside = inside_edges(tin);
    std::set<directed_edge> boundary;
    // An edge between two inside triangles is run once each way, so its reverse is in the set and
    // it drops out. An edge without a reverse is stored turned round, because the triangles run
    // with the surface on their left.
    for (const auto& [from, to] : inside)
        if (!inside.contains({to, from})) boundary.emplace(to, from);
    return boundary;
}

class border_view : public brovan_test {
public:
    border_view() { choose(view_entity::lines_2d, false, true); }

    /// The border is one closed loop of exactly these edges, however much memory there is.
    void expect_border(const std::set<directed_edge>& expected) const {
        const drawing lines = view();
        // A multiset keeps an edge that is drawn twice, which then fails against the set. Sorting
        // hides the drawing order, so that is checked line by line: each has to end where the next
        // begins, and the modulo joins the last to the first.
        std::multiset<directed_edge> drawn;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const place end = place_of(lines[i].points[1]);
            EXPECT_EQ(lines[i].layer, "TIN-BDR");
            EXPECT_EQ(end, place_of(lines[(i + 1) % lines.size()].points[0]));
            drawn.emplace(place_of(lines[i].points[0]), end);
        }
        EXPECT_THAT(drawn, testing::ElementsAreArray(expected));

        const std::string bytes = read("northmsh.dxb");
        EXPECT_TRUE(succeeded(brovan({}, little_memory)));
        EXPECT_TRUE(read("northmsh.dxb") == bytes);
    }
};

TEST_F(border_view, is_found_whatever_the_shape_of_the_data) {
    site strip;
    for (int i = 0; i < 40; ++i)
        strip.push_back({5.0 * i, 5.0 * i + 2 * (i % 2), 1});
    const std::pair<const char*, site> sites[] = {
        {"scattered", moved(scattered(1500), map_origin)},
        {"full grid", moved(square_grid(40), map_origin)},
        {"turned grid", square_grid(6, 10, 30)},
        {"one triangle", {{0, 0, 1}, {50, 0, 1}, {50, 9, 1}}},
        {"diagonal strip", strip}};
    for (const auto& [name, points] : sites) {
        SCOPED_TRACE(name);
        expect_border(boundary_of(build_surface(points)));
    }
}

TEST_F(border_view, is_found_when_one_cell_is_all_that_is_left) {
    // A grid of 21 points a side has cells of 10 with centres from 5 to 195. Keeping the triangle
    // centres within 5 of one cell's centre leaves just that cell.
    for (const point3& cell : site{{5, 5}, {5, 195}, {195, 5}, {195, 195}, {25, 145}}) {
        build_surface(square_grid(21));
        expect_border(
            boundary_of(take_out([&](const point3& p) { return !same_point(p, cell, 5); })));
    }
    take_out([](const point3&) { return true; });
    EXPECT_TRUE(failed_with(brovan(), "Unable to find beginning border face."));
}

TEST_F(border_view, of_pieces_that_lie_apart_it_is_the_one_that_the_first_ray_meets) {
    // The ray runs from (50, 0) to (0, 50); the cell in the upper right is nearer to the frame.
    const auto only = [this](const site& cells) {
        build_surface(square_grid(6));
        return take_out([&](const point3& p) {
            return std::ranges::none_of(cells,
                                        [&](const point3& cell) { return same_point(p, cell, 5); });
        });
    };
    // The cell round (25, 25) lies on the ray, where x + y = 50. Each call rebuilds the grid, so
    // the second starts without the flags of the first, and the added cell must not change the
    // border.
    const std::set<directed_edge> on_the_ray = boundary_of(only({{25, 25}}));
    only({{25, 25}, {45, 45}});
    expect_border(on_the_ray);
}

TEST_F(border_view, a_border_that_touches_itself_is_drawn_whole) {
    build_surface(square_grid(5));
    // Only the four cells on the diagonal stay, joined at (10, 10), (20, 20) and (30, 30). Their 4
    // * 4 edges make the 16, and the loop passes each joint twice.
    const disk_tin tin = take_out([](const point3& p) { return int(p.x / 10) != int(p.y / 10); });
    ASSERT_EQ(boundary_of(tin).size(), 16u);
    expect_border(boundary_of(tin));
}

TEST_F(border_view, holes_are_not_drawn_even_where_they_touch_the_outside) {
    const site points{{0, 0, 1},   {40, 0, 1},  {40, 40, 1}, {0, 40, 1},
                      {24, 10, 1}, {30, 16, 1}, {10, 20, 1}, {15, 30, 1}};
    const std::set<directed_edge> outline = boundary_of(build_surface(points));
    // This is the centre of the triangle (24, 10), (30, 16), (40, 0). Its hole adds three edges
    // but meets the outline only at (40, 0), so the outline taken before still holds.
    const disk_tin tin = take_out([](const point3& p) { return same_point(p, {31.3, 8.7}, 0.1); });
    ASSERT_EQ(boundary_of(tin).size(), outline.size() + 3);
    expect_border(outline);
}

TEST_F(border_view, follows_a_trim_as_the_views_of_the_triangles_do) {
    build_surface(moved(scattered(900), map_origin));
    ASSERT_TRUE(succeeded(run_program("skelmir", {"site", "north", "12"})));
    const disk_tin tin = stored_surface();
    ASSERT_TRUE(std::ranges::any_of(tin.triangles, &disk_triangle::trimmed));
    expect_border(boundary_of(tin));

    std::set<directed_edge> undirected_edges;
    for (const auto& [from, to] : inside_edges(tin))
        undirected_edges.insert(undirected(from, to));
    choose(view_entity::lines_2d, true, false);
    std::multiset<directed_edge> lines;
    for (const drawing_item& line : view())
        lines.insert(undirected(place_of(line.points[0]), place_of(line.points[1])));
    EXPECT_TRUE(std::ranges::equal(lines, undirected_edges));

    choose(view_entity::faces_3d, true, false);
    std::multiset<directed_edge> face_edges;
    // The fourth point of a face repeats the first, so i + 1 = 3 closes the triangle.
    for (const drawing_item& face : view())
        for (int i = 0; i < 3; ++i)
            face_edges.emplace(place_of(face.points[i]), place_of(face.points[i + 1]));
    EXPECT_TRUE(std::ranges::equal(face_edges, inside_edges(tin)));
}

TEST_F(border_view, its_items_follow_the_entity_type) {
    build_surface(square_grid(2));
    const std::tuple<view_entity, bool, item_kind> cases[] = {
        {view_entity::lines_3d, true, item_kind::line3d},
        {view_entity::solids_2d, true, item_kind::line},
        {view_entity::faces_3d, false, item_kind::line3d},
        {view_entity::faces_3d, true, item_kind::face3d}};
    for (const auto& [entity, skirts, kind] : cases) {
        choose(entity, false, true);
        change_defaults([on = skirts](project_defaults& d) {
            d.general.skirts = on;
            d.tin.base_elevation = 90;
            d.tin.vertical_scale = 2;
        });
        EXPECT_THAT(view(), testing::Each(testing::Field(&drawing_item::kind, kind)));
    }

    // The defaults of the last case still stand. The single cell has four border edges; a skirt
    // has its top at points 0 and 1 and its foot at 3 and 2, on the base elevation.
    const drawing skirts = view();
    EXPECT_EQ(skirts.size(), 4u);
    for (const drawing_item& skirt : skirts) {
        for (int top = 0; top < 2; ++top) {
            EXPECT_EQ(skirt.points[top].z, 90 + 2 * (tilted_plane(skirt.points[top]) - 90));
            EXPECT_EQ(place_of(skirt.points[3 - top]), place_of(skirt.points[top]));
            EXPECT_EQ(skirt.points[3 - top].z, 90);
        }
    }
}

} // namespace
} // namespace qor::test
