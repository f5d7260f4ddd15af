/*
 * Exports stored faults with option 3 of ferrow and checks faults.dxf, first byte by byte, then by
 * reading thousands of polylines back through polylines_in. The remaining tests make the export
 * fail and expect the drawing that was there before to be untouched.
 */
#include "tests/programs/ferrow/ferrow_test.h"

namespace qor::test {
namespace {

using dxf_export = ferrow_test;

/// The vertices of each polyline.
std::vector<site> polylines_in(std::string_view drawing) {
    // Lines come in pairs, a group code and its value. From a 10 at i the values of x, y and z lie
    // at i + 1, i + 3 and i + 5, so the codes 20 and 30 must follow at once. A POLYLINE has to
    // come before the first vertex.
    const std::vector<std::string> lines = lines_of(drawing);
    std::vector<site> polylines;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i + 1] == "POLYLINE") polylines.emplace_back();
        if (lines[i] == " 10")
            polylines.back().push_back(
                {std::stod(lines[i + 1]), std::stod(lines.at(i + 3)), std::stod(lines.at(i + 5))});
    }
    return polylines;
}

TEST_F(dxf_export, writes_each_fault_as_a_polyline_on_the_fault_layer) {
    change_defaults([](project_defaults& stored) { stored.tin.fault_layer = "RIDGES"; });
    // A fault without vertices still gets a POLYLINE with its SEQEND. Coordinates are rounded to
    // eight decimals: 4100000.123456789 becomes 4100000.12345679.
    store({{1, "S", "no vertices", {}}, {2, "P", "", {{-12.5, 4100000.123456789, 100}}}});
    const run_result result = ferrow(3);
    EXPECT_TRUE(succeeded(result));
    EXPECT_EQ(result.message, "RIDGES");

    const std::string begin =
        "  0\r\nPOLYLINE\r\n  8\r\nRIDGES\r\n 66\r\n     1\r\n 70\r\n     8\r\n";
    const std::string end = "  0\r\nSEQEND\r\n  8\r\nRIDGES\r\n";
    EXPECT_EQ(read("faults.dxf"),
              "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + begin + end + begin +
                  "  0\r\nVERTEX\r\n  8\r\nRIDGES\r\n 10\r\n-12.50000000\r\n"
                  " 20\r\n4100000.12345679\r\n 30\r\n100.00000000\r\n 70\r\n    32\r\n" +
                  end + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST_F(dxf_export, gives_back_every_vertex_of_thousands_of_imported_faults) {
    std::vector<disk_fault> faults = numbered_faults(3400, 3);
    // Two imports of 1700 faults each fill the list, and the second must add to what the first
    // stored.
    for (const std::size_t first : {0, 1700}) {
        std::string text = "title\n";
        for (disk_fault& fault : std::span{faults}.subspan(first, 1700)) {
            fault.vertices = moved(fault.vertices, map_origin);
            // Only the first vertex of a fault carries the S; exchange leaves a blank for the
            // others, which marks them as going on with the same fault.
            char marker = 'S';
            for (const point3& p : fault.vertices)
                text += std::exchange(marker, ' ') + std::to_string(p.x) + ' ' +
                        std::to_string(p.y) + ' ' + std::to_string(p.z) + '\n';
        }
        write("northflt.txt", text);
        ASSERT_TRUE(succeeded(ferrow(5, little_memory)));
    }
    ASSERT_TRUE(succeeded(ferrow(3, little_memory)));

    const std::vector<site> polylines = polylines_in(read("faults.dxf"));
    ASSERT_EQ(polylines.size(), faults.size());
    // Both sides are faults with nothing but vertices set, as the drawing is compared for its
    // points alone.
    for (std::size_t i = 0; i < faults.size(); ++i)
        ASSERT_EQ(disk_fault{.vertices = polylines[i]}, disk_fault{.vertices = faults[i].vertices});
}

TEST_F(dxf_export, without_faults_an_older_drawing_stays) {
    store({});
    write("faults.dxf", "older");
    EXPECT_TRUE(failed_with(ferrow(3), "No faultlines in "));
    EXPECT_EQ(read("faults.dxf"), "older");
}

TEST_F(dxf_export, a_full_disk_is_reported) {
    store(numbered_faults(5));
    write("faults.dxf", "earlier");
    // Five faults do not fit into 300 bytes, so the write breaks off partway, and neither the old
    // drawing nor the folder may show it.
    EXPECT_TRUE(failed_with(ferrow(3, run_options{.largest_file = 300}), "faults.dxf> file"));
    EXPECT_EQ(read("faults.dxf"), "earlier");
    EXPECT_FALSE(has("faults.dxf$new"));
}

} // namespace
} // namespace qor::test
