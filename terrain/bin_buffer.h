#pragma once

// A record of a binary file, put together or taken apart field by field. Going beyond its 1024
// bytes is an internal error.

#include "platform/binary_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qor {

struct bin_buffer {
    std::array<std::byte, 1024> bytes{};
    std::size_t cursor = 0;
};

void clear_bin_buffer(bin_buffer& buffer);

void put_bin_double(bin_buffer& buffer, double value);
void put_bin_long(bin_buffer& buffer, std::int32_t value);
void put_bin_word(bin_buffer& buffer, std::int16_t value);
void put_bin_byte(bin_buffer& buffer, std::uint8_t value);
void put_bin_bytes(bin_buffer& buffer, std::span<const std::byte> bytes);

/// Writes what was put and empties the buffer. A write that fails ends the run.
void flush_bin_buffer(bin_buffer& buffer, binary_file& file);

/// Reads `count` items of `size` bytes and returns how many of them were there whole.
std::size_t fill_bin_buffer(bin_buffer& buffer, binary_file& file, std::size_t size,
                            std::size_t count);

double get_bin_double(bin_buffer& buffer);
std::int32_t get_bin_long(bin_buffer& buffer);
std::int16_t get_bin_word(bin_buffer& buffer);
std::uint8_t get_bin_byte(bin_buffer& buffer);
/// The result refers into the buffer.
std::span<const std::byte> get_bin_bytes(bin_buffer& buffer, std::size_t count);

} // namespace qor
