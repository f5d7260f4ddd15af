/*
 * Packs numbers and bytes into a fixed buffer for writing to a binary file, and unpacks them after
 * reading. Puts and gets share one cursor, which `advance` moves. No types are stored, so fields
 * must be read in the order and sizes in which they were put.
 */
#include "terrain/bin_buffer.h"

#include "platform/process.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {
namespace {

std::span<std::byte> advance(bin_buffer& buffer, std::size_t count) {
    const auto rest = std::span{buffer.bytes}.subspan(buffer.cursor);
    // Checked before the cursor moves, so the cursor never passes the end: at 1020, a double needs
    // 8 bytes but 4 remain.
    if (count > rest.size()) internal_error();
    buffer.cursor += count;
    return rest.first(count);
}

template <class Number> Number get_number(bin_buffer& buffer) {
    return decode<Number>(advance(buffer, sizeof(Number)).first<sizeof(Number)>());
}

} // namespace

void clear_bin_buffer(bin_buffer& buffer) {
    buffer = {};
}

void put_bin_double(bin_buffer& buffer, double value) {
    put_bin_bytes(buffer, encode(value));
}

void put_bin_long(bin_buffer& buffer, std::int32_t value) {
    put_bin_bytes(buffer, encode(value));
}

void put_bin_word(bin_buffer& buffer, std::int16_t value) {
    put_bin_bytes(buffer, encode(value));
}

void put_bin_byte(bin_buffer& buffer, std::uint8_t value) {
    put_bin_bytes(buffer, encode(value));
}

void put_bin_bytes(bin_buffer& buffer, std::span<const std::byte> bytes) {
    std::ranges::copy(bytes, advance(buffer, bytes.size()).begin());
}

void flush_bin_buffer(bin_buffer& buffer, binary_file& file) {
    // Only the bytes up to the cursor are written, not the whole array.
    if (!file.write(std::span{buffer.bytes}.first(buffer.cursor)))
        fatal_code(error_code::writing, "Writing to binary file.");
    clear_bin_buffer(buffer);
}

std::size_t fill_bin_buffer(bin_buffer& buffer, binary_file& file, std::size_t size,
                            std::size_t count) {
    buffer.cursor = 0;
    if (size == 0) return 0;
    // Dividing avoids an overflow in `size * count`. For items of 100 bytes, 1024 / 100 allows 10.
    if (count > buffer.bytes.size() / size) internal_error();
    // Division drops an incomplete last item: 250 bytes at size 100 count as 2. The gets do not
    // know how much was read, so the caller must go by this count.
    return file.read(std::span{buffer.bytes}.first(size * count)) / size;
}

double get_bin_double(bin_buffer& buffer) {
    return get_number<double>(buffer);
}

std::int32_t get_bin_long(bin_buffer& buffer) {
    return get_number<std::int32_t>(buffer);
}

std::int16_t get_bin_word(bin_buffer& buffer) {
    return get_number<std::int16_t>(buffer);
}

std::uint8_t get_bin_byte(bin_buffer& buffer) {
    return get_number<std::uint8_t>(buffer);
}

// The view shows other data once the buffer is cleared, flushed or refilled.
std::span<const std::byte> get_bin_bytes(bin_buffer& buffer, std::size_t count) {
    return advance(buffer, count);
}

} // namespace qor
