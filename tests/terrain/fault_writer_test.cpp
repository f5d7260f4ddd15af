/*
 * Drives fault_writer from begin_fault to finish and reads the file back, then makes writing fail.
 * The failure callback throws the value it is given, so a test can catch which write failed.
 */
#include "terrain/fault_writer.h"
#include "tests/harness/faults.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

[[noreturn]] void throw_write(fault_write write) {
    throw write;
}

class writing_faults : public scratch_test {
public:
    // EXPECT_TRUE, because a fatal assertion returns from its function and cannot be used in a
    // constructor.
    writing_faults() { EXPECT_TRUE(open_recfile(records, {"flt.bin", file_mode::create})); }

    record_file records;
};

fault_line_header standard(int number) {
    fault_line_header fault{.number = number};
    fault.kind = standard_fault;
    return fault;
}

TEST_F(writing_faults, a_fault_without_vertices_does_not_take_those_of_the_next) {
    fault_writer writer{records, "site", throw_write};
    writer.begin_fault(standard(0));
    // No end_fault comes before this, so begin_fault must complete fault 0 itself, with an empty
    // chain.
    writer.begin_fault(standard(1));
    writer.add_vertex({1, 2, 3});
    writer.add_vertex({4, 5, 6}, in_statistics::no);
    writer.finish();
    close_recfile(records);

    const disk_fault_file file = read_fault_file(read_file("flt.bin"));
    EXPECT_THAT(file.faults, testing::ElementsAre(disk_fault{0, "S", "", {}},
                                                  disk_fault{1, "S", "", {{1, 2, 3}, {4, 5, 6}}}));
    // The vertex added with in_statistics::no is stored, but its elevation 6 is left out.
    EXPECT_EQ(file.z_sum, 3);
}

TEST_F(writing_faults, the_caller_learns_which_write_failed) {
    fault_writer writer{records, "site", throw_write};
    writer.begin_fault(standard(1));
    writer.add_vertex({1, 2, 3});
    // Closed behind the writer's back, so that its next writes fail.
    ASSERT_TRUE(records.file.close());

    EXPECT_THAT([&] { writer.end_fault(); }, testing::Throws<fault_write>(fault_write::vertex));
    EXPECT_THAT([&] { writer.begin_fault(standard(2)); },
                testing::Throws<fault_write>(fault_write::fault));
    EXPECT_THAT([&] { writer.finish(); }, testing::Throws<fault_write>(fault_write::final_header));
}

} // namespace
} // namespace qor::test
