/*
 * Turns the block list from `survey_pools` into a file listing or into console totals. Each
 * function takes a survey of its own. `dump_heap` also acts on the survey's status and may end the
 * program, while `count_heap` ignores the status and just adds up.
 */
#include "terrain/heap_report.h"

#include "platform/console.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "platform/video.h"
#include "terrain/pool.h"
#include "terrain/run.h"

#include <map>
#include <string>

namespace qor {
namespace {

// Blocks smaller than a single node's record are counted as fragments by `count_heap`.
constexpr std::size_t smallest_record =
    record_sizes[static_cast<std::size_t>(record_kind::single_node)];

std::string block_line(const pool_block& block) {
    const auto size = static_cast<unsigned>(block.size);
    return block.used ? formatted("\nUsed Heap Node: %p Sz: %u.", block.address, size)
                      : formatted("\nFree Heap Node: %p Sz: %u.", block.address, size);
}

/// A block is placed by its pool and its number in the listing.
std::string damage_line(const pool_block& block, std::size_t number) {
    return formatted("\nBad Heapstatus: %d:%d %u", static_cast<int>(block.kind),
                     static_cast<int>(number), static_cast<unsigned>(block.size));
}

} // namespace

void dump_heap() {
    text_writer dump{"heap.dmp"};
    // Without the file no survey is made, so this call does not notice a damaged pool either.
    if (!dump.is_open()) return;

    const auto [blocks, status] = survey_pools();
    const bool damaged = status == pool_status::damaged;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Damage is reported on the last block of the survey; the ones before it are listed
        // normally. Of five blocks, the one numbered 4 gets the damage line.
        const bool bad = damaged && i + 1 == blocks.size();
        if (!dump.write(bad ? damage_line(blocks[i], i) : block_line(blocks[i]))) break;
    }
    // Reached after a failed write too, since the loop just breaks. Closing comes before the exit
    // below, so the listing is finished before the program ends.
    if (!dump.close()) fatal_code(error_code::writing);

    if (damaged) {
        clear_video();
        exit_program(exit_internal_error);
    }
}

void count_heap() {
    std::map<record_kind, int> used;
    long miscellaneous = 0;
    long free = 0;
    long fragments = 0;
    for (const pool_block& block : survey_pools().blocks) {
        const auto size = static_cast<long>(block.size);
        // Size is tested first, so a small block counts as a fragment even when it is in use. Link
        // nodes add up in bytes, the other used kinds in records.
        if (block.size < smallest_record)
            fragments += size;
        else if (!block.used)
            free += size;
        else if (block.kind == record_kind::link_node)
            miscellaneous += size;
        else
            ++used[block.kind];
    }

    console_print("\nHeap Memory Count\n");
    // Indexing the map creates a missing kind with count 0, so kinds not in use print as 0.
    console_print(formatted("Single nodes: %d\nDouble nodes: %d\nTriangles: %d\n",
                            used[record_kind::single_node], used[record_kind::double_node],
                            used[record_kind::triangle]));
    console_print(formatted("Points: %d\nTriangle nodes: %d\nMiscellaneous Mem: %ld\n",
                            used[record_kind::point], used[record_kind::triangle_node],
                            miscellaneous));
    console_print(formatted("Free Mem: %ld\nFragments: %ld\n", free, fragments));
}

void reclaim_block(void* record) {
    free_record(record);
}

} // namespace qor
