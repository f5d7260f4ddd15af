/*
 * Checks that the blocks of a defaults file are decoded from, and encoded to, fixed places in its
 * bytes. The fixture writes a project file of noise and keeps the same bytes in memory; a test
 * reads a block with stored and compares the raw bytes of its fields with that copy through
 * expect_at. Options are tested bit by bit on a block in memory. Other tests cover the file's
 * path, writing back, and what happens when the file is short or missing.
 */
#include "support/defaults.h"

#include "tests/harness/defaults_layout.h"
#include "tests/harness/printed.h"
#include "tests/harness/project.h"

#include <cstdlib>
#include <random>

namespace qor::test {
namespace {

namespace layout = defaults_layout;

/// The project's file holds noise, so that no field can pass for another.
class defaults_file : public scratch_test {
public:
    defaults_file() {
        // The generator keeps its default seed, so the noise is the same in each run. The bytes
        // made from it go from 1 to 126, hence no text field holds a terminating zero.
        std::minstd_rand random;
        while (noise.size() < defaults_layout::file_size)
            noise += static_cast<char>(random() % 126 + 1);
        std::filesystem::create_directories(project_folder());
        write_file(path, noise);
    }

    // The type of the block selects what is read: get_defaults is given nothing else but the
    // project name.
    template <class Block> Block stored() const {
        Block block;
        EXPECT_TRUE(get_defaults(block, "site"));
        return block;
    }

    /// The fields must be those that follow one another from `offset` of the file on.
    template <class... Fields> void expect_at(std::size_t offset, const Fields&... fields) const {
        // Fields passed together are joined without gaps, so one call also proves that they are
        // neighbours in the file and in this order.
        const std::string bytes = bytes_of(fields...);
        EXPECT_EQ(bytes, noise.substr(offset, bytes.size())) << "at " << offset;
    }

    const std::filesystem::path path = project_folder() / "site.dft";
    std::string noise;
};

// A project has a folder of its own below p, but qor lies in p directly. An empty QORDTA counts as
// unset, and QOR in capitals is treated like an ordinary project.
TEST_F(defaults_file, lies_under_the_data_directory) {
    EXPECT_EQ(defaults_path("site"), R"(\qor\p\site\site.dft)");
    setenv("QORDTA", "", 1);
    EXPECT_EQ(defaults_path("qor"), R"(\qor\p\qor.dft)");
    setenv("QORDTA", R"(C:\DTM)", 1);
    EXPECT_EQ(defaults_path("QOR"), R"(C:\DTM\p\QOR\QOR.dft)");
}

TEST_F(defaults_file, has_every_field_at_its_offset) {
    using namespace layout;
    const auto general = stored<general_block>();
    expect_at(layout::general + general_fields::description, general.description,
              general.precision);
    expect_at(layout::general + general_fields::create_time, general.create_time,
              general.modified_time);

    const auto printer = stored<printer_block>();
    expect_at(layout::printer + printer_fields::output_file_name, printer.output_file_name);
    expect_at(layout::printer + printer_fields::printer_device, printer.printer_device);
    expect_at(layout::printer + printer_fields::page, printer.page_length, printer.page_width,
              printer.left_margin, printer.right_margin, printer.top_margin, printer.bottom_margin);

    const auto tin = stored<tin_block>();
    expect_at(layout::tin + tin_fields::weeding, tin.linear_weeding, tin.angular_weeding,
              tin.linear_supplementing, tin.angular_supplementing, tin.layer_list_path);
    expect_at(layout::tin + tin_fields::tin_layer, tin.tin_layer, tin.border_layer, tin.entity_type,
              tin.vertical_scale);
    // The last slot is the strictest one to test, because an error in the slot size adds up over
    // the slots before it.
    const int last = tin_fields::range_slots - 1;
    expect_at(layout::tin + tin_fields::ranges + last * tin_fields::range_size,
              tin.ranges[last].begin, tin.ranges[last].end, tin.ranges[last].layer);
    expect_at(layout::tin + tin_fields::base_elevation, tin.base_elevation, tin.fault_layer,
              tin.range_type, tin.range_count);

    const auto thrd = stored<thrd_block>();
    expect_at(layout::thrd + thrd_fields::grid, thrd.grid.start_x, thrd.grid.start_y,
              thrd.grid.end_x, thrd.grid.end_y, thrd.grid.rotation, thrd.grid.cell_size_n,
              thrd.grid.cell_size_m);
    expect_at(layout::thrd + thrd_fields::grid_layer, thrd.grid_layer, thrd.projection_layer,
              thrd.section_layer_m, thrd.section_layer_n);

    expect_at(ran + ran_fields::water_drop_layer, stored<ran_block>().water_drop_layer);
}

TEST_F(defaults_file, has_every_option_in_its_bit) {
    general_block g;
    // The table holds references into g, so each decoded block must be assigned to this same g;
    // the options then show the new values without a new table.
    const struct {
        const bool& option;
        std::size_t byte; ///< counted from the first byte of the options
        int bit;
    } options[] = {
        {g.point_data, 0, 0x01},
        {g.contour_data, 0, 0x02},
        {g.fault_data, 0, 0x04},
        {g.tin_view, 0, 0x08},
        {g.border_view, 0, 0x10},
        {g.zero_elevations_valid, 0, 0x20},
        {g.skirts, 1, 0x01},
        {g.grid_cells.number_in_n, 1, 0x02},
        {g.grid_cells.number_in_m, 1, 0x04},
        {g.site_cells.number_in_n, 1, 0x10},
        {g.site_cells.number_in_m, 1, 0x20},
        {g.batch.converters, 2, 0x04},
        {g.batch.grid, 2, 0x10},
        {g.interactive, 2, 0x20},
        {g.print.to_file, 2, 0x40},
        {g.print.to_screen, 2, 0x80},
        {g.print.to_printer, 3, 0x01},
        {g.print.date, 3, 0x02},
        {g.print.title, 3, 0x04},
        {g.print.site_line, 3, 0x08},
        {g.print.page_numbers, 3, 0x10},
        {g.print.page_breaks, 3, 0x20},
        {g.print.overwrite, 3, 0x40},
        {g.range_view, 3, 0x80},
        {g.batch.viewer, 4, 0x04},
        {g.section_view_m, 4, 0x08},
        {g.section_view_n, 4, 0x10},
        {g.extract_points, 4, 0x20},
        {g.grid_cells.hold_upper_point, 5, 0x08},
        {g.site_cells.hold_upper_point, 5, 0x10},
    };
    // One bit at a time, the unknown ones too: each must also come back as it went in.
    for (std::size_t byte = 0; byte < layout::general_fields::option_bytes; ++byte) {
        for (int bit = 0x01; bit <= 0x80; bit *= 2) {
            layout_bytes<general_block> bytes{};
            bytes[layout::general_fields::options + byte] = static_cast<std::byte>(bit);
            g = decode<general_block>(bytes);
            EXPECT_EQ(encode(g), bytes);
            // Just the option listed for this bit may be on. A bit that is not in the table, such
            // as 0x08 of byte 1, must leave all of them off.
            for (const auto& o : options)
                EXPECT_EQ(o.option, o.byte == byte && o.bit == bit) << byte << ' ' << bit;
        }
    }
}

TEST_F(defaults_file, writing_a_block_back_changes_only_the_four_bytes_behind_it) {
    const auto rewrite = [&](const auto& block, std::size_t end) {
        EXPECT_TRUE(set_defaults(block, "site"));
        // The change stays in noise, so each later comparison also covers the blocks written
        // before.
        noise.replace(end, 4, 4, '\0');
        // Compared as a bool, since a failed EXPECT_EQ would print the whole binary file.
        EXPECT_TRUE(read_file(path) == noise) << "block " << block.type;
    };
    using namespace layout;
    rewrite(stored<general_block>(), general + general_size);
    rewrite(stored<printer_block>(), printer + printer_size);
    rewrite(stored<tin_block>(), tin + tin_size);
    rewrite(stored<contour_block>(), contour + contour_size);
    rewrite(stored<thrd_block>(), thrd + thrd_size);
    rewrite(stored<ran_block>(), ran + ran_size);
    rewrite(stored<grdv_block>(), grdv + grdv_size);
    rewrite(stored<volume_contour_block>(), volume_contour + volume_contour_size);
    rewrite(stored<aeav_block>(), aeav + aeav_size);
}

TEST_F(defaults_file, an_unknown_type_means_the_general_block) {
    for (const int type : {-1, 0, 9}) {
        std::array<std::byte, 512> bytes{};
        ASSERT_TRUE(get_defaults(bytes, type, "site"));
        expect_at(layout::general, bytes);
    }
}

// The noise has no zero byte, so the text must stop after layer_size characters and not run on
// into the next field.
TEST_F(defaults_file, a_text_without_a_terminator_ends_with_its_field) {
    EXPECT_EQ(stored<tin_block>().tin_layer.str(),
              noise.substr(layout::tin + layout::tin_fields::tin_layer, layout::layer_size));
}

TEST_F(defaults_file, a_missing_or_short_file_is_reported_and_changes_no_block) {
    // The file ends one byte before the ran block does, the smallest loss that must be noticed.
    write_file(path, noise.substr(0, layout::ran + layout::ran_size - 1));
    ran_block ran;
    ran.water_drop_layer = "KEPT";
    const auto [out, err] = printed_by([&] {
        EXPECT_FALSE(get_defaults(ran, "site"));
        EXPECT_FALSE(get_defaults(ran, "lost"));
        EXPECT_FALSE(set_defaults(ran, "qor"));
    });
    EXPECT_EQ(ran.water_drop_layer.str(), "KEPT");
    // The short read accounts for the first two lines. The other two calls name the path they
    // tried, and the last shows that writing does not create a missing file.
    EXPECT_THAT(
        lines_of(err),
        testing::ElementsAre(
            "End of file reached.", "Error Reading from file.",
            R"(Unable to open file <\qor\p\lost\lost.dft>, for read/write in get_defaults.)",
            R"(Unable to open file <\qor\p\qor.dft>, for read/write in set_defaults.)"));
}

} // namespace
} // namespace qor::test
