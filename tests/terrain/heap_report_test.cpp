/*
 * Checks the two reports on the record pools: count_heap prints totals per kind, and dump_heap
 * lists the blocks in heap.dmp. The tests allocate records and look for their addresses in the
 * text. The damaged pool is made in a child process, since dump_heap ends the run there.
 */
#include "terrain/heap_report.h"

#include "platform/text.h"
#include "terrain/pool.h"
#include "tests/harness/project.h"

#include <algorithm>
#include <cstdlib>

namespace qor::test {
namespace {

using testing::HasSubstr;
using heap_report_test = scratch_test;

TEST_F(heap_report_test, records_are_counted_and_listed_until_they_are_reclaimed) {
    void* const triangle = allocate_record(record_kind::triangle);
    void* const kept = allocate_record(record_kind::point);
    void* const reclaimed = allocate_record(record_kind::point);
    // Given back before the reports, so one point of two is counted and this address may not be
    // listed as used.
    reclaim_block(reclaimed);

    testing::internal::CaptureStdout();
    count_heap();
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr("\nHeap Memory Count\nSingle nodes: 0\nDouble nodes: 0\nTriangles: 1\n"
                          "Points: 1\nTriangle nodes: 0\nMiscellaneous Mem: 0\nFree Mem: "));

    dump_heap();
    const std::string dump = read_file("heap.dmp");
    EXPECT_THAT(dump, HasSubstr(formatted("\nUsed Heap Node: %p Sz: ", triangle)));
    EXPECT_THAT(dump, HasSubstr(formatted("\nUsed Heap Node: %p Sz: ", kept)));
    EXPECT_THAT(dump, testing::Not(HasSubstr(formatted("Used Heap Node: %p", reclaimed))));
    EXPECT_THAT(dump, HasSubstr("\nFree Heap Node: "));
    // The totals above are exact, so a record left in use would upset them if the test ran again
    // in this process.
    reclaim_block(triangle);
    reclaim_block(kept);
}

/// Spoils the handle at the head of the 16 bytes that keep a point record, and lists the pools.
[[noreturn]] void dump_a_damaged_pool() {
    auto* const record = static_cast<std::byte*>(allocate_record(record_kind::point));
    const pool_handle handle = handle_of(record);
    std::fill(record - 16, record - 12, std::byte{0xFF});
    // The exit codes tell the outcomes apart: 2 if the overwriting did not change the handle, 0 if
    // dump_heap returned despite the damage, and 3, the expected one, from dump_heap itself.
    if (handle_of(record) == handle) std::exit(2);
    dump_heap();
    std::exit(0);
}

TEST_F(heap_report_test, a_damaged_pool_is_listed_up_to_the_damage_and_ends_the_run_as_failed) {
    EXPECT_EXIT(dump_a_damaged_pool(), testing::ExitedWithCode(3), "");
    const std::vector<std::string> lines = lines_of(read_file("heap.dmp"));
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), testing::StartsWith("Bad Heapstatus: 4:"));
    EXPECT_EQ(
        std::ranges::count_if(
            lines, [](const std::string& line) { return line.starts_with("Bad Heapstatus"); }),
        1);
}

} // namespace
} // namespace qor::test
