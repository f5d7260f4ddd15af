#pragma once

// File layouts. A layout is a structure and one field list that serves reading and writing:
//
//     template <class Io> constexpr void transfer(Io& io, record_frame& r) {
//         io(r.length, r.type);
//     }
//     static_assert(layout_size<record_frame> == 4);
//
// Fields are packed and little-endian. A field is a number, an enumeration, a std::array of
// fields or another layout; io.bits packs eight bools into a byte, lowest bit first.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace qor {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they stand");

/// A position in a file, as the files themselves store it. 0 stands for none.
using file_offset = std::int32_t;

/// Bytes that mean nothing to us and are written back as they were read.
template <std::size_t Size> using spare_bytes = std::array<std::uint8_t, Size>;

/// A text in a field of `Size` bytes. It ends at its terminator or at the end of the field.
template <std::size_t Size> struct fixed_text {
    std::array<char, Size> bytes{};

    std::string str() const { return {bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0')}; }

    /// Cuts the text to leave room for the terminator. The same text again changes no byte.
    fixed_text& operator=(std::string_view text) {
        if (text != str()) {
            bytes = {};
            text.copy(bytes.data(), Size - 1);
        }
        return *this;
    }
};

template <class Io, std::size_t Size> constexpr void transfer(Io& io, fixed_text<Size>& text) {
    io(text.bytes);
}

namespace detail {

enum class layout_pass { measure, decode, encode };

/// Walks a field list, moving each field from or to the bytes at `position`.
template <layout_pass Pass> struct layout_cursor {
    std::conditional_t<Pass == layout_pass::decode, const std::byte*, std::byte*> bytes = nullptr;
    std::size_t position = 0;

    template <class... Fields> constexpr void operator()(Fields&... fields) { (move(fields), ...); }

    template <class... Bits> constexpr void bits(Bits&... flags) {
        static_assert(sizeof...(flags) == 8);
        unsigned bit = 0;
        unsigned packed = 0;
        ((packed |= unsigned{flags} << bit++), ...);
        auto byte = static_cast<std::uint8_t>(packed);
        move(byte);
        if constexpr (Pass == layout_pass::decode) {
            bit = 0;
            ((flags = (byte & 1U << bit++) != 0), ...);
        }
    }

    template <class Field, std::size_t Count> constexpr void move(std::array<Field, Count>& array) {
        for (Field& field : array)
            move(field);
    }

    template <class Field> constexpr void move(Field& field) {
        static_assert(!std::is_same_v<Field, bool>, "a bool has no width of its own: use bits");
        if constexpr (std::is_class_v<Field>) {
            transfer(*this, field);
        } else {
            if constexpr (Pass == layout_pass::decode)
                std::memcpy(&field, bytes + position, sizeof field);
            if constexpr (Pass == layout_pass::encode)
                std::memcpy(bytes + position, &field, sizeof field);
            position += sizeof field;
        }
    }
};

template <class Layout> constexpr std::size_t measure_layout() {
    layout_cursor<layout_pass::measure> cursor;
    Layout sample{};
    cursor(sample);
    return cursor.position;
}

} // namespace detail

/// The number of bytes that a layout, or a single field, takes in a file.
template <class Layout> inline constexpr std::size_t layout_size = detail::measure_layout<Layout>();

template <class Layout> using layout_bytes = std::array<std::byte, layout_size<Layout>>;

template <class Layout> layout_bytes<Layout> encode(Layout value) {
    layout_bytes<Layout> bytes;
    detail::layout_cursor<detail::layout_pass::encode>{bytes.data()}(value);
    return bytes;
}

template <class Layout> Layout decode(std::span<const std::byte, layout_size<Layout>> bytes) {
    Layout value{};
    detail::layout_cursor<detail::layout_pass::decode>{bytes.data()}(value);
    return value;
}

} // namespace qor
