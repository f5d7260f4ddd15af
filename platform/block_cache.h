#pragma once

// The cache behind `binary_file`. Each block of the file has one slot in which it can lie, so
// finding it is an index and a comparison. A slot gets its memory when it is first used, and a run
// through the file reuses the memory of the blocks that it has left behind.

#include "platform/descriptor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace qor {

class block_cache {
public:
    /// `file` must outlive the cache and hold `size` bytes.
    block_cache(const descriptor& file, std::int64_t size)
        : file_{file}, size_{size}, size_on_disk_{size} {}

    std::int64_t size() const { return size_; }

    /// Returns how many bytes there were.
    std::size_t read(std::int64_t position, std::span<std::byte> bytes);
    /// Once a write has failed, whether at once or delayed, both of these fail for good.
    bool write(std::int64_t position, std::span<const std::byte> bytes);
    bool flush();

private:
    static constexpr std::size_t block_size = 32768;
    static constexpr std::size_t slot_count = 64;
    /// How many blocks a run keeps, for the record that is patched just after it was written.
    static constexpr int trail_length = 2;
    static constexpr std::int64_t no_block = -1;

    struct block {
        std::int64_t number = no_block;
        std::unique_ptr<std::array<std::byte, block_size>> bytes;
        std::size_t changed_from = block_size;
        std::size_t changed_to = 0;
    };

    block& slot_of(std::int64_t number) { return slots_[number % slot_count]; }
    /// The block that holds `position`, or null when it cannot be read.
    block* block_at(std::int64_t position);
    block* load(std::int64_t number);
    block& make_room(std::int64_t number);
    bool write_back(block& changed);

    const descriptor& file_;
    std::int64_t size_;
    std::int64_t size_on_disk_;
    bool failed_ = false;
    std::int64_t last_loaded_ = no_block;
    std::int64_t run_length_ = 0;
    std::array<block, slot_count> slots_;
    /// Stands in for a slot whose changes the disk has refused, so that reads still see them.
    block spare_;
};

} // namespace qor
