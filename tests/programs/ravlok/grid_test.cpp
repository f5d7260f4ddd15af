/*
 * Checks the arithmetic behind a grid without running the whole program: node counts and spacing,
 * the largest size, the flags of cell corners, the loading of a row and the choice of mode. A
 * header goes in with its corners, angle and cell sizes, and the count fills in rows and columns
 * and may change the sizes. Refusals end the process with status 1, so they are tried in a child
 * process by EXPECT_EXIT.
 */
#include "programs/ravlok/definition.h"
#include "programs/ravlok/grid_file.h"
#include "tests/harness/grid_layout.h"
#include "tests/harness/sites.h"

#include <cmath>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::FieldsAre;

constexpr cell_options by_size{};
constexpr cell_options held{.hold_upper_point = true};
constexpr cell_options by_number{.number_in_m = true, .number_in_n = true};

/// A grid whose end point lies `m` along M and `n` along N from its start.
grid_header grid_reaching(double m, double n, double size, point3 start = {}, double angle = 0) {
    // M points along (cos, sin) and N along (-sin, cos). At a quarter turn, 10 along M from the
    // origin ends at 0,10.
    return {.start = {start},
            .end = {{start.x + m * std::cos(angle) - n * std::sin(angle),
                     start.y + m * std::sin(angle) + n * std::cos(angle)}},
            .rotation = angle,
            .cell_size_n = size,
            .cell_size_m = size};
}

class grid : public project_test {};

TEST_F(grid, counts_are_the_same_wherever_the_grid_lies_and_however_it_is_turned) {
    // The size is a length by size and a number of cells by number: 100 and 4 give five nodes 25
    // apart. Holding the upper point stretches or shrinks the cells to fit: 95 by 10 becomes ten
    // cells of 9.5, where plain sizes keep 10 and stop at node ten. No length gives one node and
    // leaves the size alone.
    const struct {
        double extent, size;
        cell_options options;
        int nodes;
        double spacing;
    } cases[] = {
        {100, 10, by_size, 11, 10},    {10, 1, by_size, 11, 1},
        {95, 10, by_size, 10, 10},     {95, 10, held, 11, 9.5},
        {10.00001, 1, by_size, 12, 1}, {7, 0.07, by_size, 101, 0.07},
        {21, 0.7, held, 31, 0.7},      {10, 0.345, held, 30, 10.0 / 29},
        {100, 4, by_number, 5, 25},    {10, 29, by_number, 30, 10.0 / 29},
        {100, 0, by_number, 2, 100},   {1, 1, by_size, 2, 1},
        {0, 10, by_size, 1, 10},       {0, 10, held, 1, 10},
        {0, 4, by_number, 1, 4},       {-25, 10, by_size, 2, 10},
        {-25, 4, by_number, 5, -6.25}, {-10, 29, by_number, 30, -10.0 / 29},
        {-5, 10, by_size, 1, 10},      {-5, 10, held, 1, 10},
        {-100, -10, by_size, 11, -10},
    };
    // The length has to be worked out from the corners, and far from the origin these are coarse:
    // near 38500000 neighbouring doubles lie about 7.5e-9 apart. Such errors must not add or lose
    // a node.
    const point3 starts[] = {{0, 0}, {0.1, 0.1}, {500000.1, 4100000.1}, {-38500000.7, 4194300.3}};
    for (const auto& c : cases)
        for (const point3& start : starts)
            for (int degrees = -180; degrees < 360; degrees += 15) {
                SCOPED_TRACE(testing::Message() << c.extent << " by " << c.size << " from "
                                                << start.x << " at " << degrees);
                // The header is built anew each time because the count overwrites its sizes.
                auto header = grid_reaching(c.extent, c.extent, c.size, start, degrees * pi / 180);
                compute_grid_counts(header, c.options);
                ASSERT_EQ(header.columns, c.nodes);
                ASSERT_EQ(header.rows, c.nodes);
                ASSERT_DOUBLE_EQ(header.cell_size_m, c.spacing);
                ASSERT_DOUBLE_EQ(header.cell_size_n, c.spacing);
            }
}

TEST_F(grid, each_axis_has_its_own_cell_type) {
    grid_header header = grid_reaching(100, 50, 10);
    header.cell_size_m = 4;
    // Columns run along M and rows along N: four cells make five columns, and 50 by 10 makes six
    // rows.
    compute_grid_counts(header, {.number_in_m = true});
    EXPECT_EQ(header.columns, 5);
    EXPECT_EQ(header.rows, 6);
}

TEST_F(grid, the_largest_grids_pass_and_the_next_are_refused) {
    const auto count = [](double m, double n, double size = 1) {
        grid_header header = grid_reaching(m, n, size);
        compute_grid_counts(header, by_size);
        return node_total(header);
    };
    // 188 + 16 x 32767 x 4096 is the last such length below 2^31.
    EXPECT_EQ(count(32766, 4095), 32767 * 4096);
    EXPECT_EXIT(count(32766, 4096), ExitedWithCode(1), "Grid too large: 4097 rows by 32767 col");
    // Two rows would be a small file, but 32768 does not fit the signed sixteen bits in which the
    // counts are stored.
    EXPECT_EXIT(count(32767, 1), ExitedWithCode(1), "Grid too large: 2 rows by 32768 columns");
    // The 65538 rows would become 2 if they were cut to sixteen bits before the check.
    EXPECT_EXIT(count(1, 65537), ExitedWithCode(1), "Grid too large");
    EXPECT_EXIT(count(1e300, 1), ExitedWithCode(1), "Grid too large");
    // NaN fails every ordered comparison, so a test against an upper limit alone may not catch it.
    EXPECT_EXIT(count(NAN, 1), ExitedWithCode(1), "Invalid grid definition");
    EXPECT_EXIT(count(1, 1, INFINITY), ExitedWithCode(1), "Invalid grid definition");
}

TEST_F(grid, corners_are_flagged_one_by_one) {
    cell_corners q{{{{0, 0, 1e20}}, {{0, 0, 5}}, {{0, 0, 0}}, {{0, 0, -3}}}};
    EXPECT_FALSE(flag_edge_ends(q[0], q[1]));
    EXPECT_EQ(static_cast<int>(q[0].validity), 2);
    EXPECT_EQ(static_cast<int>(q[1].validity), 1);
    // One corner at 1e20 makes the answer false for the cell, yet the others still get their
    // flags. An elevation of 0 or below is as valid as 5.
    EXPECT_FALSE(flag_cell_corners(q));
    EXPECT_EQ(static_cast<int>(q[3].validity), 1);
    EXPECT_TRUE(three_corners_valid(q[1], q[2], q[3]));
    EXPECT_FALSE(three_corners_valid(q[1], q[2], q[0]));
}

TEST_F(grid, a_row_is_loaded_into_a_list) {
    // Five values make two rows of two nodes and half of a third.
    write("rows.bin",
          std::string(grid_file_layout::nodes, '\0') + bytes_of(1.0, 2.0, 3.0, 4.0, 5.0));
    binary_file rows{file("rows.bin").string(), file_mode::read};
    const grid_header header{.start = {{7, 9}}, .cell_size_n = 5, .cell_size_m = 2, .columns = 2};
    std::array<grid_corner, 2> nodes;
    double_list<grid_corner> list;
    for (grid_corner& node : nodes)
        app_double(list, node);

    // Row 1 holds 3 and 4 and lies one N step of 5 above the start, at y 14. The list refers to
    // the array's own nodes, so the result is read from there.
    load_grid_row(rows, list, 1, header);
    EXPECT_THAT((std::vector<point3>{nodes[0], nodes[1]}),
                ElementsAre(FieldsAre(7, 14, 3), FieldsAre(9, 14, 4)));
    EXPECT_EXIT(load_grid_row(rows, list, 2, header), ExitedWithCode(1),
                "Error reading binary gridfile: gridrow");
}

TEST_F(grid, the_mode_is_the_third_argument_whatever_switch_follows) {
    const auto reads_file = [](arguments rest) {
        // The program, project and surface go in front, so the first of the tested words is the
        // third argument. A switch in that place, as in "/B" "1", hides the mode.
        rest.insert(rest.begin(), {"ravlok", "site", "north"});
        return gcf_mode_of(rest) == gcf_mode::read_file;
    };
    for (const arguments& rest : {arguments{"1"},
                                  {"1", "2"},
                                  {"1", "/B"},
                                  {"1", "/G"},
                                  {"1", "/G", "/B"},
                                  {"1", "2", "/g"}})
        EXPECT_TRUE(reads_file(rest)) << testing::PrintToString(rest);
    for (const arguments& rest :
         {arguments{}, {"2"}, {"2", "/B"}, {"/B", "1"}, arguments{"1", "2", "3"}})
        EXPECT_FALSE(reads_file(rest)) << testing::PrintToString(rest);
}

} // namespace
} // namespace qor::test
