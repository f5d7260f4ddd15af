/*
 * Fills in the grid forms with typed keys and compares the rows on the screen, the header that
 * comes back and the defaults that are saved. The fixture sets up a screen, fresh defaults and the
 * extents of a surface, from which the form suggests a grid. Typing the peek key copies the form's
 * rows into a list while the form is still up. The first test leaves the form non-interactive and
 * looks at the suggestion alone.
 */
#include "programs/ravlok/grid_form.h"

#include "terrain/dtm.h"
#include "terrain/run.h"
#include "terrain/screens.h"
#include "tests/harness/keys.h"
#include "tests/harness/peek.h"
#include "tests/harness/project.h"

#include <cmath>

namespace qor::test {
namespace {

using keys::ctrl_d, keys::peek;
using testing::ElementsAre;
using testing::FieldsAre;

std::string tabs(int count) {
    return std::string(count, '\t');
}

class grid_forms : public project_test, public peek_hook {
public:
    grid_forms() {
        init_screen();
        show_title("GRID");
        defaults = stored_defaults();
        dtm.header = {.point_count = 99, .extents = {3, 14, 203.5, 214.5}};
        // Each peek adds nine rows, so index 0 of the first peek is screen row 15 and index 6 is
        // row 21.
        on_peek = [this] {
            for (int row = 15; row <= 23; ++row)
                seen.push_back(inside_frame(row));
        };
    }

    static std::string inside_frame(int row) {
        const std::string text = screen_row(row);
        // The frame character takes several bytes in UTF-8, so its width is measured in bytes and
        // not in columns.
        const std::size_t side = std::string_view{"│"}.size();
        const std::string inside = text.substr(side, text.size() - 2 * side);
        // On a blank row npos + 1 wraps to 0, and the result is empty.
        return inside.substr(0, inside.find_last_not_of(' ') + 1);
    }

    grid_header fill_in(grid_layout layout, const std::string& keys, grid_header header = {}) {
        // Interactive mode and the keys must be in place before the form runs, since it reads them
        // at once.
        defaults.general.interactive = true;
        type_keys(keys);
        grid_form(header, layout);
        // The options reach the defaults file with the rest of the run's work.
        EXPECT_EQ(commit_work({}), nullptr);
        return header;
    }

    /// The rows of the form, as they were when `peek` was typed.
    std::vector<std::string> seen;
};

// Starts go up to the next multiple of ten and ends down to a whole number: 3 to 203.5 becomes 10
// to 203. Where the start would pass the end, as 1.5 to 8.5 would become 10 to 8, the extents stay
// as they are. The sizes fit the longer side over the root of points + 1, cut to a whole number:
// 200.5 / 10 gives 20. A single spot gets 0.01.
TEST_F(grid_forms, the_surface_suggests_a_grid_whatever_its_shape) {
    const struct {
        rectangle extents;
        int points;
        rectangle corners;
        double size;
    } cases[] = {
        {{3, 14, 203.5, 214.5}, 99, {10, 20, 203, 214}, 20},
        {{-3, -27, 97.1, 73.1}, 24, {0, -20, 97, 73}, 20},
        {{499997.1, 4099973.1, 500097.2, 4100073.2}, 24, {500000, 4099980, 500097, 4100073}, 20},
        {{0, 0, 50, 50}, 9999, {0, 0, 50, 50}, 0},
        {{2, 2, 10.5, 10.5}, 3, {10, 10, 10, 10}, 4},
        {{1.5, 2.5, 8.5, 9.5}, 3, {1.5, 2.5, 8.5, 9.5}, 3},
        {{10, 5, 110, 5}, 24, {10, 5, 110, 5}, 20},
        {{5, 10, 5, 110}, 24, {5, 10, 5, 110}, 20},
        {{4, 4, 4, 4}, 1, {4, 4, 4, 4}, 0.01},
    };
    for (const auto& [extents, points, corners, size] : cases) {
        SCOPED_TRACE(testing::Message() << extents.min_x << " to " << extents.max_x);
        dtm.header = {.point_count = points, .extents = extents};
        defaults.thrd.grid = {};
        grid_header header;
        grid_form(header, grid_layout::grid_3d);
        EXPECT_THAT(header.start.position, FieldsAre(corners.min_x, corners.min_y, 0));
        EXPECT_THAT(header.end.position, FieldsAre(corners.max_x, corners.max_y, 0));
        // Rounding -3 up can give a negative zero, which compares equal to 0 and would slip
        // through the check above.
        EXPECT_FALSE(std::signbit(header.start.position.x));
        EXPECT_EQ(header.cell_size_m, size);
        EXPECT_EQ(header.cell_size_n, size);
    }
    EXPECT_EQ(stored_defaults().thrd.grid.cell_size_m, 0) << "without a form nothing is saved";
}

TEST_F(grid_forms, the_3d_grid_form_saves_what_it_shows) {
    // Neither value survives the form's rounding: the fields are read back as shown, so pi / 6 is
    // saved as 0.5236 and 10 / 3 as 3.33.
    defaults.thrd.grid.rotation = pi / 6;
    defaults.thrd.grid.cell_size_m = 10.0 / 3;
    // After -5 for the starting X, five tabs lead to the upper point switch, which a blank turns
    // over. Then come the base, the scale, the N size, the N cell type, the layer and the skirts.
    const grid_header header = fill_in(grid_layout::grid_3d, peek + "-5" + tabs(5) + " \t90\t2" +
                                                                 tabs(2) + "8\t\t \tmesh\t \r");

    EXPECT_THAT(
        seen,
        ElementsAre("        Starting X:        10.0000            Starting Y:        20.0000",
                    "          Ending X:       203.0000              Ending Y:       214.0000",
                    "    Rotation angle: 0.5236              Hold upper point: < ON  >",
                    "     Vertical base:      0.0000        Vert scale factor:  1.00",
                    "    Cell size in M:       3.33            Cell size in N:       3.33",
                    "    Cell type in M: < SIZE   >            Cell type in N: < SIZE   >",
                    "        Grid layer: 3D-GRID", "         3D skirts: < ON  >", ""));
    EXPECT_EQ(inside_frame(15), "");

    const project_defaults saved = stored_defaults();
    // The size along N stands before the one along M, so the 8 typed for N comes first.
    EXPECT_THAT(saved.thrd.grid, FieldsAre(-5, 20, 203, 214, 0.5236, 8, 3.33));
    EXPECT_THAT(saved.general.grid_cells, FieldsAre(false, true, false));
    EXPECT_EQ(saved.tin.base_elevation, 90);
    EXPECT_EQ(saved.tin.vertical_scale, 2);
    EXPECT_EQ(saved.thrd.grid_layer.str(), "MESH");
    EXPECT_FALSE(saved.general.skirts);
    EXPECT_EQ(header.rotation, 0.5236);
    EXPECT_EQ(header.cell_size_n, 8);
}

TEST_F(grid_forms, the_section_form_comes_again_until_its_values_will_do) {
    const std::string any_key = "x";
    // The first pass leaves three bad values: a scale of 0 and two layer names. Each Ctrl-D brings
    // one complaint, any key dismisses it, and the form starts again at its first field. Hence 14
    // and 15 tabs reach the layers and 7 the scale.
    const std::string keys = tabs(7) + "0" + tabs(5) + " \t\ta b\tc?" + ctrl_d + any_key + peek +
                             tabs(14) + "m" + ctrl_d + any_key + tabs(15) + "n" + ctrl_d + any_key +
                             tabs(7) + "3" + ctrl_d;
    testing::internal::CaptureStderr();
    fill_in(grid_layout::sections, keys);

    EXPECT_THAT(lines_of(testing::internal::GetCapturedStderr()),
                ElementsAre("Invalid layer name <A B>, for sections in M.",
                            "Invalid layer name <C?>, for sections in N.",
                            "Invalid vertical scale factor.  Must be non-zero."));
    // The peek comes after the first refusal, so these rows prove that the refused values are
    // still there to be corrected.
    EXPECT_THAT(std::vector(seen.begin() + 6, seen.end()),
                ElementsAre("      Sect. view M: < OFF >                 Sect. view N: < ON  >",
                            "     Sect. layer M: A B", "     Sect. layer N: C?"));
    const project_defaults saved = stored_defaults();
    EXPECT_EQ(saved.thrd.section_layer_m.str(), "M");
    EXPECT_EQ(saved.thrd.section_layer_n.str(), "N");
    EXPECT_FALSE(saved.general.section_view_m);
    EXPECT_TRUE(saved.general.section_view_n);
    EXPECT_EQ(saved.tin.vertical_scale, 3);
}

TEST_F(grid_forms, the_site_form_has_only_the_cell_sizes_of_the_volume_grid) {
    // The start and rotation passed in are not on this form and must come back untouched.
    const grid_header header =
        fill_in(grid_layout::total_site, peek + "\t7.5\r", {.start = {{1, 2}}, .rotation = 3});

    EXPECT_THAT(seen, ElementsAre("", "", std::string(29, ' ') + "Total Site Definition", "",
                                  "              Cell size in M:      20.00",
                                  "              Cell size in N:      20.00", "", "", ""));
    EXPECT_EQ(header.cell_size_m, 20);
    EXPECT_EQ(header.cell_size_n, 7.5);
    EXPECT_EQ(header.start.position.y, 2);
    EXPECT_EQ(header.rotation, 3);
    // Only the two sizes are saved, in the volume grid's own defaults, and the 3D grid keeps its
    // zeros.
    EXPECT_THAT(stored_defaults().grdv.grid, FieldsAre(0, 0, 0, 0, 0, 7.5, 20));
    EXPECT_EQ(stored_defaults().thrd.grid.cell_size_m, 0);
}

} // namespace
} // namespace qor::test
