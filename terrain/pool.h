#pragma once

// The pools from which triangles, points and list nodes come. A record is found again by a 32-bit
// handle, which is what a memory reference becomes when it has to go into a file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qor {

enum class record_kind : std::uint8_t {
    single_node,
    double_node,
    link_node,
    triangle,
    point,
    triangle_node,
};

/// The room that a record of each kind has.
inline constexpr std::array<std::size_t, 6> record_sizes{24, 32, 48, 96, 40, 24};

/// Never 0.
using pool_handle = std::uint32_t;

/// Room for one record. Running out of memory ends the run: see `out_of_memory_message`.
void* allocate_record(record_kind kind);
/// In the sanitizer build the freed slot is poisoned, so that a stale reference is caught.
void free_record(void* record);

pool_handle handle_of(const void* record);
/// The record in use that has this handle, or null: a handle from a file may be anything.
void* record_at(record_kind kind, pool_handle handle);

template <record_kind Kind, class Record> Record* new_record(Record value) {
    static_assert(sizeof(Record) <= record_sizes[static_cast<std::size_t>(Kind)]);
    return new (allocate_record(Kind)) Record(std::move(value));
}

template <class Record> void delete_record(Record* record) {
    record->~Record();
    free_record(record);
}

/// A record in use, or a run of free slots.
struct pool_block {
    record_kind kind;
    const void* address;
    std::size_t size;
    bool used;
};

enum class pool_status { sound, damaged };

struct pool_survey {
    std::vector<pool_block> blocks; ///< when a pool is damaged, the last is where
    pool_status status = pool_status::sound;
};

/// Every block of every pool, in the order of their handles.
pool_survey survey_pools();

/// Joins each free block with the free blocks behind it.
pool_status coalesce_free_blocks();

} // namespace qor
