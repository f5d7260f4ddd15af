/*
 * Writes small DXB drawings through the dxb_ functions and compares the file byte for byte, then
 * provokes failures with coordinates that are not finite and with a device that takes no data. A
 * failing write ends the process, so those calls run inside EXPECT_EXIT.
 */
#include "terrain/dxb.h"

#include "tests/harness/project.h"

#include <cmath>

namespace qor::test {
namespace {

using namespace std::string_literals;
using dxb_test = project_test;

TEST_F(dxb_test, every_item_has_its_type_and_its_operands_in_order) {
    const point3 a{1, 2, 3}, b{4, 5, 6}, c{7, 8, 9}, d{10, 11, 12};
    binary_file file{"drawing.dxb", file_mode::create};
    dxb_header(file);
    dxb_layer(file, "TIN");
    // 258 is 0x0102, so the expected \x02\x01 shows that the low byte is stored first.
    dxb_color(file, 258);
    dxb_line(file, a, b);
    dxb_line3d(file, a, b);
    dxb_face3d(file, a, b, c, d);
    dxb_solid(file, a, b, c, d);
    dxb_polyline(file, true);
    dxb_vertex(file, c);
    dxb_seqend(file);
    dxb_end(file);

    // The s suffix keeps the embedded zero bytes; a plain literal would end at the first one.
    std::string expected = "AutoCAD DXB 1.0\r\n\x1A\0\x87\x01\0\x81TIN\0\x88\x02\x01"s;
    // The flat items store x and y only: the elevations 3 and 6 are dropped.
    expected += '\x01' + bytes_of(1.0, 2.0, 4.0, 5.0);
    expected += '\x15' + bytes_of(a, b);
    expected += '\x16' + bytes_of(a, b, c, d);
    expected += '\x0B' + bytes_of(1.0, 2.0, 4.0, 5.0, 7.0, 8.0, 10.0, 11.0);
    expected += "\x13\x01\0\x14"s + bytes_of(7.0, 8.0) + "\x11\0"s;
    EXPECT_EQ(read_file("drawing.dxb"), expected);
}

TEST_F(dxb_test, a_coordinate_that_is_no_number_fails_the_run) {
    binary_file file{"drawing.dxb", file_mode::create};
    EXPECT_EXIT(dxb_line3d(file, {1, 2, 3}, {4, 5, NAN}), testing::ExitedWithCode(1), "of range");
    EXPECT_EXIT(dxb_line(file, {1, INFINITY}, {4, 5}), testing::ExitedWithCode(1), "of range");
}

TEST_F(dxb_test, a_full_disk_shows_at_the_end_mark_at_the_latest) {
    binary_file file{"/dev/full", file_mode::update};
    dxb_header(file);
    EXPECT_EXIT(dxb_end(file), testing::ExitedWithCode(1), "");
    EXPECT_EQ(read("err.log"), "-1\r\nError Writing to binary file.  Disk may be full.\r\n");
}

} // namespace
} // namespace qor::test
