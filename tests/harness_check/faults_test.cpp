/*
 * Builds the bytes of a fault file from two known faults, reads them back, and then breaks one
 * field at a time to see the reader object. The offsets are chained from the record sizes, so a
 * check or a patch can aim at a single field. Both tests start from the same faults and pass
 * through fault_file_bytes and read_fault_file.
 */
#include "tests/harness/faults.h"

#include "tests/harness/project.h"

#include <gtest/gtest-spi.h>

#include <string>

namespace qor::test {
namespace {

using namespace fault_layout;

const std::vector<disk_fault> two_faults{{1, "S", "Ridge", {{1, 2, 3}, {4, 5, 6}}},
                                         {7, "P", "", {{-9, 9, 0}}}};

// Where their records lie: each fault is followed by its vertices.
constexpr int first_fault = fault::first_at;
constexpr int first_vertex = first_fault + fault::size;
constexpr int second_vertex = first_vertex + vertex::size;
constexpr int second_fault = second_vertex + vertex::size;
constexpr int file_end = second_fault + fault::size + vertex::size;

// The blank at the end keeps an offset from matching the start of a longer one, as 12 would in
// 120.
std::string at(int offset) {
    return "at " + std::to_string(offset) + ' ';
}

TEST(fault_bytes, are_laid_out_in_order_and_read_back) {
    const std::string bytes = fault_file_bytes(two_faults);
    EXPECT_EQ(bytes.size(), std::size_t{file_end});
    // Three integers of 4 bytes and 8 characters make the 20; the length 8 is given because the
    // text has zeros inside.
    EXPECT_EQ(bytes.substr(first_fault + fault::first_vertex, 20),
              bytes_of(first_vertex, second_fault, 1) + std::string("S\0Ridge\0", 8));
    EXPECT_EQ(bytes.substr(first_vertex + vertex::next_vertex, 28),
              bytes_of(second_vertex, 1.0, 2.0, 3.0));

    const disk_fault_file file = read_fault_file(bytes);
    EXPECT_EQ(file.faults, two_faults);
    EXPECT_EQ(file.vertex_count, 3);
    // The expected values come from the first fault, with 3 + 6 = 9 as the sum; the vertex at -9,
    // 9, 0 does not widen them.
    EXPECT_EQ(bytes_of(file.min, file.max, file.z_sum), bytes_of(1., 2., 3., 4., 5., 6., 9.));
    EXPECT_TRUE(read_fault_file(fault_file_bytes({})).faults.empty());
}

TEST(fault_bytes, fail_the_test_when_an_invariant_is_broken) {
    const std::tuple<int, int, std::string> patches[] = {
        {header::at + major_version, 0, at(header::at) + "is not of version"},
        {header::at + header::fault_count, 3, "counts too many faults"},
        {header::at + header::vertex_count, 2, "counts too few vertices"},
        {first_fault + length, vertex::size, at(first_fault) + "has the wrong length"},
        {first_fault + fault::next_fault, 500, at(500) + "is not within the file"},
        {first_fault + fault::kind, 0x5353, "a text without its end"},
        {second_vertex + vertex::next_vertex, first_vertex, "do not lie in order"},
        {second_vertex + vertex::own_position, 0, at(second_vertex) + "has the wrong own position"},
        {second_fault + fault::next_fault, second_fault,
         at(second_fault) + "is beyond the fault count"},
    };
    for (const auto& [offset, value, text] : patches) {
        // Every patch overwrites four bytes of a fresh file, so the damages do not add up.
        const std::string bytes = patched(fault_file_bytes(two_faults), offset, bytes_of(value));
        EXPECT_NONFATAL_FAILURE(read_fault_file(bytes), text);
    }
}

} // namespace
} // namespace qor::test
