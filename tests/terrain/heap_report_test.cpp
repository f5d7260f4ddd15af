#include "terrain/heap_report.h"

#include "platform/text.h"
#include "terrain/pool.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

using testing::HasSubstr;
using heap_report_test = scratch_test;

TEST_F(heap_report_test, records_are_counted_and_listed_until_they_are_reclaimed) {
    void* const triangle = allocate_record(record_kind::triangle);
    void* const kept = allocate_record(record_kind::point);
    void* const reclaimed = allocate_record(record_kind::point);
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
    reclaim_block(triangle);
    reclaim_block(kept);
}

} // namespace
} // namespace qor::test
