/*
 * Reads a small grid file with two elevations per node through the row and cell readers, and
 * checks that the surfaces are kept apart and that reading past the last node ends the process
 * with an error.
 */
#include "programs/project/volume_grid.h"

#include "tests/harness/grid_layout.h"
#include "tests/harness/project.h"

#include <vector>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::FieldsAre;

/// Three rows of three nodes. The first surface has the node's number, the second its negative.
class volume_grid : public project_test {
public:
    volume_grid() {
        std::string bytes(grid_file_layout::nodes, '\0');
        for (int node = 0; node < 9; ++node)
            bytes += bytes_of(1.0 * node, -1.0 * node);
        write("northgcf.bin", bytes);
        // Opened after the file has been written, since reading needs the nodes in place.
        volumes = {file("northgcf.bin").string(), file_mode::read};
    }

    const grid_header header{
        .start = {{100, 200}}, .cell_size_n = 5, .cell_size_m = 2, .rows = 3, .columns = 3};
    binary_file volumes;
};

TEST_F(volume_grid, a_row_is_read_for_both_surfaces) {
    std::array<grid_corner, 4> nodes;
    std::array<double_list<grid_corner>, 2> lists;
    // The lists link the elements of `nodes` themselves, so what is read into a list shows up in
    // the array.
    for (int i = 0; i < 4; ++i)
        app_double(lists[i / 2], nodes[i]);

    get_row(header, lists[0], lists[1], volumes, 2);
    // Row 2 starts at node 2 * 3 = 6 and lies at y = 200 + 2 * 5 = 210. Two nodes per list are
    // filled, although the row has three.
    EXPECT_THAT(std::vector<point3>(nodes.begin(), nodes.end()),
                ElementsAre(FieldsAre(100, 210, 6), FieldsAre(102, 210, 7), FieldsAre(100, 210, -6),
                            FieldsAre(102, 210, -7)));
    EXPECT_EXIT(get_row(header, lists[0], lists[1], volumes, 3), ExitedWithCode(1),
                "Error reading binary gridfile: gridrow");
}

TEST_F(volume_grid, a_cell_is_read_for_both_surfaces) {
    cell_corners a;
    cell_corners b;
    getvcell(header, volumes, 1, 1, a, b);
    // Row 1, column 1 starts at node 1 * 3 + 1 = 4; the corners of the next row follow, 7 and 8.
    EXPECT_THAT((std::array{a[0].z, a[1].z, a[2].z, a[3].z}), ElementsAre(4, 5, 7, 8));
    EXPECT_THAT((std::array{b[0].z, b[1].z, b[2].z, b[3].z}), ElementsAre(-4, -5, -7, -8));
    // A cell in the last row would need nodes from a row 3, which the file does not have.
    EXPECT_EXIT(getvcell(header, volumes, 2, 0, a, b), ExitedWithCode(1),
                "Error retrieving volume node from file: .*northgcf.bin");
}

} // namespace
} // namespace qor::test
