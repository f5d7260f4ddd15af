/*
 * Hands out fixed-size records from chunks of 512 slots, with a separate pool for each record
 * kind. A header stands just before each record, so a pointer leads to its handle and kind, and a
 * kind and handle lead by arithmetic to the slot. Free neighbours can form one run, whose first
 * slot holds the length; allocation shortens runs, and only `coalesce_free_blocks` joins them
 * again. Surveying and coalescing step through the slots by these lengths.
 */
#include "terrain/pool.h"

#include "platform/memory.h"

namespace qor {
namespace {

constexpr std::uint32_t slots_per_chunk = 512;
// With 512 slots each, this many chunks limit a kind to 4194304 records.
constexpr std::size_t most_chunks = 8192;

// A slot that is taken again at once would hide a stale reference from the sanitizer.
#ifdef __SANITIZE_ADDRESS__
constexpr bool reuse_slots_late = true;
#else
constexpr bool reuse_slots_late = false;
#endif

/// Stands before each record. Of a run of free slots only the first is on the free list.
struct alignas(8) slot_header {
    pool_handle handle = 0;
    pool_handle next_free = 0;
    std::uint16_t span = 1;
    record_kind kind{};
    bool used = false;
};

/// Its chunks are never given back, so lists may still be destroyed while the program exits.
struct record_pool {
    std::array<std::byte*, most_chunks> chunks{};
    std::uint32_t slot_count = 0;
    pool_handle first_free = 0;
    pool_handle last_free = 0;
};

constinit std::array<record_pool, record_sizes.size()> pools{};

record_pool& pool_of(record_kind kind) {
    return pools[static_cast<std::size_t>(kind)];
}

std::size_t record_size(record_kind kind) {
    return record_sizes[static_cast<std::size_t>(kind)];
}

std::size_t slot_size(record_kind kind) {
    return sizeof(slot_header) + record_size(kind);
}

// Handles count from 1, as 0 stands for none. Handle 514 has index 513, which is slot 1 of chunk
// 1. The chunk must exist already.
slot_header* slot_at(record_kind kind, pool_handle handle) {
    const std::uint32_t index = handle - 1;
    std::byte* chunk = pool_of(kind).chunks[index / slots_per_chunk];
    return reinterpret_cast<slot_header*>(chunk + index % slots_per_chunk * slot_size(kind));
}

void list_as_free(slot_header& slot) {
    record_pool& pool = pool_of(slot.kind);
    // An empty list takes the second branch either way, which sets both of its ends.
    if (pool.first_free != 0 && reuse_slots_late) {
        slot.next_free = 0;
        slot_at(slot.kind, std::exchange(pool.last_free, slot.handle))->next_free = slot.handle;
    } else {
        slot.next_free = std::exchange(pool.first_free, slot.handle);
        pool.last_free = slot.handle;
    }
}

void add_chunk(record_kind kind) {
    record_pool& pool = pool_of(kind);
    const std::size_t chunk = pool.slot_count / slots_per_chunk;
    if (chunk == most_chunks) on_allocation_failure.report(on_allocation_failure.message);
    pool.chunks.at(chunk) = new std::byte[slots_per_chunk * slot_size(kind)];

    const pool_handle first = pool.slot_count + 1;
    pool.slot_count += slots_per_chunk;
    for (pool_handle handle = first; handle <= pool.slot_count; ++handle) {
        auto* slot = new (slot_at(kind, handle)) slot_header{.handle = handle, .kind = kind};
        poison_memory(slot + 1, record_size(kind));
    }
    slot_at(kind, first)->span = slots_per_chunk;
    list_as_free(*slot_at(kind, first));
}

// A run may not reach past its chunk: handle 510 has room for 3 slots, 510 to 512.
bool is_sound(const slot_header& slot, record_kind kind, pool_handle handle) {
    const std::uint32_t room = slots_per_chunk - (handle - 1) % slots_per_chunk;
    return slot.handle == handle && slot.kind == kind && slot.span >= 1 && slot.span <= room;
}

/// Visits the blocks of every pool in order, up to and including the first damaged one.
template <class Visitor> pool_status walk_pools(Visitor visit) {
    for (std::size_t k = 0; k < pools.size(); ++k) {
        const auto kind = static_cast<record_kind>(k);
        for (pool_handle handle = 1; handle <= pools[k].slot_count;) {
            slot_header& slot = *slot_at(kind, handle);
            const bool sound = is_sound(slot, kind, handle);
            handle += slot.span;
            visit(kind, slot);
            // The length in a damaged header cannot lead to the next block, and a zero would keep
            // the walk in place.
            if (!sound) return pool_status::damaged;
        }
    }
    return pool_status::sound;
}

} // namespace

void* allocate_record(record_kind kind) {
    record_pool& pool = pool_of(kind);
    if (pool.first_free == 0) add_chunk(kind);

    // Taking the last slot of a run leaves the run where it is on the free list.
    slot_header* run = slot_at(kind, pool.first_free);
    slot_header* slot = run;
    // A run of 512 slots from handle 1 drops to 511 and gives out handle 1 + 511 = 512; handle 1
    // itself goes last.
    if (run->span > 1)
        slot = slot_at(kind, run->handle + --run->span);
    else
        pool.first_free = run->next_free;

    // A slot that was joined to a run may still hold the length of its own former run.
    slot->span = 1;
    slot->used = true;
    unpoison_memory(slot + 1, record_size(kind));
    return slot + 1;
}

void free_record(void* record) {
    slot_header& slot = static_cast<slot_header*>(record)[-1];
    if (!slot.used) internal_error();
    slot.used = false;
    poison_memory(record, record_size(slot.kind));
    list_as_free(slot);
}

pool_handle handle_of(const void* record) {
    return static_cast<const slot_header*>(record)[-1].handle;
}

// Gives null for handle 0, for one beyond the last chunk and for a free slot. A handle kept after
// its record was freed finds whatever record takes the slot next.
void* record_at(record_kind kind, pool_handle handle) {
    if (handle == 0 || handle > pool_of(kind).slot_count) return nullptr;
    slot_header* slot = slot_at(kind, handle);
    return slot->used ? slot + 1 : nullptr;
}

pool_survey survey_pools() {
    pool_survey survey;
    survey.status = walk_pools([&](record_kind kind, const slot_header& slot) {
        const std::size_t size = slot.span * slot_size(kind) - sizeof slot;
        survey.blocks.push_back({kind, &slot + 1, size, slot.used});
    });
    return survey;
}

pool_status coalesce_free_blocks() {
    // The first walk changes nothing, so damage is found before the free lists are dropped.
    if (walk_pools([](record_kind, const slot_header&) {}) == pool_status::damaged)
        return pool_status::damaged;

    // `last_free` can stay as it is, since adding to an empty list sets it.
    for (record_pool& pool : pools)
        pool.first_free = 0;
    slot_header* run = nullptr;
    return walk_pools([&](record_kind, slot_header& slot) {
        // Chunks are separate allocations, so a run must not continue from one into the next, even
        // though their handles do.
        const bool begins_chunk = (slot.handle - 1) % slots_per_chunk == 0;
        if (slot.used) {
            run = nullptr;
        } else if (run && !begins_chunk) {
            run->span += slot.span;
        } else {
            run = &slot;
            list_as_free(slot);
        }
    });
}

} // namespace qor
