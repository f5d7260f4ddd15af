/*
 * Splits reads and writes at block borders and copies them from or to blocks in memory. block_at
 * finds a block or has load fetch it, and make_room first writes back the changes of a slot it
 * reuses. Changes reach the file only there or in flush. A pointer from block_at holds until the
 * next call, which may reuse its block.
 */
#include "platform/block_cache.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qor {

std::size_t block_cache::read(std::int64_t position, std::span<std::byte> bytes) {
    if (position >= size_) return 0;
    const std::size_t wanted = std::min<std::size_t>(bytes.size(), size_ - position);
    std::size_t done = 0;
    while (done < wanted) {
        const block* const source = block_at(position);
        if (source == nullptr) break;
        const std::size_t offset = position % block_size;
        const std::size_t count = std::min(wanted - done, block_size - offset);
        std::copy_n(source->bytes->data() + offset, count, bytes.data() + done);
        done += count;
        position += count;
    }
    return done;
}

bool block_cache::write(std::int64_t position, std::span<const std::byte> bytes) {
    if (std::ssize(bytes) > std::numeric_limits<std::int64_t>::max() - position) failed_ = true;
    while (!failed_ && !bytes.empty()) {
        block* const target = block_at(position);
        if (target == nullptr) failed_ = true;
        // block_at may have failed to write back another block, and target is then spare_.
        // Stopping here keeps spare_ free of changes, which flush would not write.
        if (failed_) break;
        const std::size_t offset = position % block_size;
        const std::size_t count = std::min(bytes.size(), block_size - offset);
        std::copy_n(bytes.data(), count, target->bytes->data() + offset);
        // One range spans all changes: writing 10 to 20 and then 100 to 110 leaves 10 to 110. The
        // bytes between are valid because load fills the whole block.
        target->changed_from = std::min(target->changed_from, offset);
        target->changed_to = std::max(target->changed_to, offset + count);
        bytes = bytes.subspan(count);
        position += count;
        size_ = std::max(size_, position);
    }
    return !failed_;
}

bool block_cache::flush() {
    for (block& slot : slots_)
        write_back(slot);
    return !failed_;
}

inline block_cache::block* block_cache::block_at(std::int64_t position) {
    const std::int64_t number = position / block_size;
    block& slot = slot_of(number);
    return slot.number == number ? &slot : load(number);
}

block_cache::block* block_cache::load(std::int64_t number) {
    if (spare_.number == number) return &spare_;
    block& room = make_room(number);
    // The slot claims no block until the read succeeds, so half-read bytes are never taken for a
    // block.
    room.number = no_block;
    if (!room.bytes) room.bytes = std::make_unique<std::array<std::byte, block_size>>();

    const std::span bytes{*room.bytes};
    const std::int64_t start = number * block_size;
    // With 40000 bytes on disk, block 1 starts at 32768 and has 7232 stored, and block 2 has none.
    // The rest is zeroed.
    const std::size_t stored = std::clamp<std::int64_t>(size_on_disk_ - start, 0, block_size);
    if (!file_.read_at(start, bytes.first(stored))) return nullptr;
    std::memset(bytes.data() + stored, 0, block_size - stored);
    room.number = number;
    return &room;
}

block_cache::block& block_cache::make_room(std::int64_t number) {
    run_length_ = number == last_loaded_ + 1 ? run_length_ + 1 : 1;
    last_loaded_ = number;

    block& slot = slot_of(number);
    // Loading blocks 0, 1 and 2 in order makes the run length 3, so slot 2 takes the memory of
    // slot 0 and leaves it empty.
    if (!slot.bytes && run_length_ > trail_length) {
        block& left_behind = slot_of(number - trail_length);
        if (write_back(left_behind)) std::swap(slot, left_behind);
    }
    return write_back(slot) ? slot : spare_;
}

bool block_cache::write_back(block& changed) {
    if (changed.changed_from >= changed.changed_to) return true;
    const std::int64_t start = changed.number * block_size + changed.changed_from;
    const auto bytes =
        std::span{*changed.bytes}.first(changed.changed_to).subspan(changed.changed_from);
    // After a failure nothing more is written and the range stays, so make_room gives spare_
    // instead of this slot.
    failed_ = failed_ || !file_.write_at(start, bytes);
    if (failed_) return false;
    size_on_disk_ = std::max(size_on_disk_, start + std::ssize(bytes));
    changed.changed_from = block_size;
    changed.changed_to = 0;
    return true;
}

} // namespace qor
