#include "terrain/fault_file.h"

#include "tests/harness/faults.h"
#include "tests/harness/project.h"

#include <cmath>

namespace qor::test {
namespace {

// The faults lie at 224 and 404, the vertices of the first at 292 and 348.
const std::vector<disk_fault> two_faults{{1, "S", "kerb", {{1, 2, 3}, {4, -5, 6}}},
                                         {2, "P", "", {{7, 8, 0}}}};

std::string patched(std::size_t offset, const std::string& patch) {
    return fault_file_bytes(two_faults).replace(offset, patch.size(), patch);
}

struct fault_file_test : scratch_test {
    /// None when the library refuses the file.
    static std::optional<std::vector<disk_fault>> faults_in(std::string_view bytes) {
        write_file("flt.bin", bytes);
        record_file records;
        fault_file_header header;
        std::vector<disk_fault> faults;
        bool vertices_read = true;
        const auto take_vertex = [&](const point3& p) { faults.back().vertices.push_back(p); };
        const auto take_fault = [&](const fault_line_header& fault) {
            faults.push_back({fault.number, fault.kind.str(), fault.description.str()});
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
    EXPECT_EQ(faults_in(patched(404 + 20, bytes_of(404))), two_faults) << "a chain left open";
    EXPECT_EQ(faults_in(patched(28 + 20, bytes_of(3))), two_faults);
    EXPECT_EQ(faults_in(patched(28 + 20, bytes_of(1))), std::vector{two_faults[0]});
}

TEST_F(fault_file_test, damage_is_refused) {
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", fault_file_bytes(two_faults).substr(0, 527)},
        {"negative fault count", patched(28 + 20, bytes_of(-1))},
        {"more faults than bytes", patched(28 + 20, bytes_of(2'000'000'000))},
        {"extents", patched(28 + 120, bytes_of(std::nan("")))},
        {"faults in a circle", patched(224 + 20, bytes_of(224))},
        {"fault that is a vertex", patched(224 + 20, bytes_of(292))},
        {"fault out of place", patched(224 + 64, bytes_of(404))},
        {"vertices in a circle", patched(348 + 16, bytes_of(292))},
        {"vertex before the file", patched(292 + 16, bytes_of(-56))},
        {"coordinate", patched(292 + 28, bytes_of(HUGE_VAL))},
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
    close_recfile(records);

    const disk_fault_file stored = read_fault_file(read_file("flt.bin"));
    EXPECT_EQ(stored.first_fault, 224);
    EXPECT_EQ(stored.project, "a long pr");
    EXPECT_EQ(bytes_of(stored.max, stored.min, stored.z_sum),
              bytes_of(4.0, 2.0, 6.0, 1.0, -5.0, 3.0, 9.0));
}

} // namespace
} // namespace qor::test
