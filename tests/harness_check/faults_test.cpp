#include "tests/harness/faults.h"

#include "tests/harness/project.h"

#include <gtest/gtest-spi.h>

namespace qor::test {
namespace {

// The first fault lies at 224 with its vertices at 292 and 348, the second at 404.
const std::vector<disk_fault> two_faults{{1, "S", "Ridge", {{1, 2, 3}, {4, 5, 6}}},
                                         {7, "P", "", {{-9, 9, 0}}}};

TEST(fault_bytes, are_laid_out_in_order_and_read_back) {
    const std::string bytes = fault_file_bytes(two_faults);
    EXPECT_EQ(bytes.size(), 528U);
    EXPECT_EQ(bytes.substr(224 + 16, 20), bytes_of(292, 404, 1) + std::string("S\0Ridge\0", 8));
    EXPECT_EQ(bytes.substr(292 + 16, 28), bytes_of(348, 1.0, 2.0, 3.0));

    const disk_fault_file file = read_fault_file(bytes);
    EXPECT_EQ(file.faults, two_faults);
    EXPECT_EQ(file.vertex_count, 3);
    EXPECT_EQ(bytes_of(file.min, file.max, file.z_sum), bytes_of(1., 2., 3., 4., 5., 6., 9.));
    EXPECT_TRUE(read_fault_file(fault_file_bytes({})).faults.empty());
}

TEST(fault_bytes, fail_the_test_when_an_invariant_is_broken) {
    const std::tuple<int, int, const char*> patches[] = {
        {28 + 4, 0, "at 28 is not of version"},
        {28 + 20, 3, "counts too many faults"},
        {28 + 24, 2, "counts too few vertices"},
        {224, 56, "at 224 has the wrong length"},
        {224 + 20, 500, "at 500 is not within the file"},
        {224 + 28, 0x5353, "a text without its end"},
        {348 + 16, 292, "do not lie in order"},
        {348 + 52, 0, "at 348 has the wrong own position"},
        {404 + 20, 404, "at 404 is beyond the fault count"},
    };
    for (const auto& [at, value, text] : patches) {
        const std::string bytes = fault_file_bytes(two_faults).replace(at, 4, bytes_of(value));
        EXPECT_NONFATAL_FAILURE(read_fault_file(bytes), text);
    }
}

} // namespace
} // namespace qor::test
