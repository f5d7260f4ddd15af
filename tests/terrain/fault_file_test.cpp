/*
 * Checks reading and writing of the fault file against byte images built in memory. An image of
 * two_faults is damaged at a computed offset, written to flt.bin and read back through faults_in,
 * which gives the faults or nothing. A last test goes the other way and decodes a header that the
 * library stored.
 */
#include "terrain/fault_file.h"

#include "tests/harness/faults.h"
#include "tests/harness/project.h"

#include <cmath>

namespace qor::test {
namespace {

using namespace fault_layout;

const std::vector<disk_fault> two_faults{{1, "S", "kerb", {{1, 2, 3}, {4, -5, 6}}},
                                         {2, "P", "", {{7, 8, 0}}}};

// Where their records lie: each fault is followed by its vertices.
constexpr int first_fault = fault::first_at;
// These sums assume two vertices in the first fault and one in the second, so they must change
// together with two_faults.
constexpr int first_vertex = first_fault + fault::size;
constexpr int second_vertex = first_vertex + vertex::size;
constexpr int second_fault = second_vertex + vertex::size;
constexpr int file_end = second_fault + fault::size + vertex::size;

std::string two_faults_with(std::size_t offset, const std::string& patch) {
    return patched(fault_file_bytes(two_faults), offset, patch);
}

struct fault_file_test : scratch_test {
    /// None when the library refuses the file.
    static std::optional<std::vector<disk_fault>> faults_in(std::string_view bytes) {
        write_file("flt.bin", bytes);
        record_file records;
        fault_file_header header;
        std::vector<disk_fault> faults;
        bool vertices_read = true;
        // Vertices go to the fault added last, so take_fault has to add its fault before it walks
        // the vertices.
        const auto take_vertex = [&](const point3& p) { faults.back().vertices.push_back(p); };
        const auto take_fault = [&](const fault_line_header& fault) {
            faults.push_back({fault.number, fault.kind.str(), fault.description.str()});
            // The callback returns nothing and so cannot stop the walk; a failure is remembered
            // here and tested after for_each_fault.
            vertices_read &= for_each_vertex(records, fault, take_vertex);
        };
        if (open_recfile(records, {"flt.bin", file_mode::read}) &&
            read_fault_file_header(records, header) &&
            for_each_fault(records, header, take_fault) && vertices_read)
            return faults;
        return std::nullopt;
    }
};

TEST_F(fault_file_test, chains_are_read_to_their_count_or_their_end) {
    EXPECT_EQ(faults_in(fault_file_bytes(two_faults)), two_faults);
    EXPECT_EQ(faults_in(fault_file_bytes({})), std::vector<disk_fault>{});
    // The last fault names itself as its successor, but the count of 2 is used up before that link
    // is followed.
    EXPECT_EQ(faults_in(two_faults_with(second_fault + fault::next_fault, bytes_of(second_fault))),
              two_faults)
        << "a chain left open";
    // With a count of 3 the end of the chain stops the reading after two faults; with a count of 1
    // below, the count stops it after the first.
    EXPECT_EQ(faults_in(two_faults_with(header::at + header::fault_count, bytes_of(3))),
              two_faults);
    EXPECT_EQ(faults_in(two_faults_with(header::at + header::fault_count, bytes_of(1))),
              std::vector{two_faults[0]});
}

TEST_F(fault_file_test, damage_is_refused) {
    // Each case damages the image in one place, and the undamaged image is read in the test above,
    // so the refusal comes from that damage. Where the first fault names itself as successor, the
    // count of 2 could be met by reading it twice, so counting alone does not catch it.
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", fault_file_bytes(two_faults).substr(0, file_end - 1)},
        {"negative fault count", two_faults_with(header::at + header::fault_count, bytes_of(-1))},
        {"more faults than bytes",
         two_faults_with(header::at + header::fault_count, bytes_of(2'000'000'000))},
        {"extents", two_faults_with(header::at + header::max, bytes_of(std::nan("")))},
        {"faults in a circle",
         two_faults_with(first_fault + fault::next_fault, bytes_of(first_fault))},
        {"fault that is a vertex",
         two_faults_with(first_fault + fault::next_fault, bytes_of(first_vertex))},
        {"fault out of place",
         two_faults_with(first_fault + fault::own_position, bytes_of(second_fault))},
        {"vertices in a circle",
         two_faults_with(second_vertex + vertex::next_vertex, bytes_of(first_vertex))},
        {"vertex before the file",
         two_faults_with(first_vertex + vertex::next_vertex, bytes_of(-vertex::size))},
        {"coordinate",
         two_faults_with(first_vertex + vertex::position + sizeof(double), bytes_of(HUGE_VAL))},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(faults_in(bytes), std::nullopt) << what;
}

TEST_F(fault_file_test, a_new_header_is_stored_with_its_statistics) {
    fault_file_header header = new_fault_file_header("a long project name");
    count_in_statistics(header, {1, 2, 3});
    count_in_statistics(header, {4, -5, 6});
    record_file records;
    ASSERT_TRUE(open_recfile(records, {"flt.bin", file_mode::create}));
    ASSERT_TRUE(write_record_at(records, header.own_position, header));
    // Closed before the file is read back, so that no buffered bytes are missing.
    close_recfile(records);

    const disk_fault_file stored = read_fault_file(read_file("flt.bin"));
    EXPECT_EQ(stored.first_fault, fault::first_at);
    // Nine characters of the project name are kept.
    EXPECT_EQ(stored.project, "a long pr");
    // The extremes are taken per axis: the largest y, 2, is from the first point, while the
    // largest x and z, 4 and 6, are from the second. The elevations add up to 3 + 6 = 9.
    EXPECT_EQ(bytes_of(stored.max, stored.min, stored.z_sum),
              bytes_of(4.0, 2.0, 6.0, 1.0, -5.0, 3.0, 9.0));
}

} // namespace
} // namespace qor::test
