/*
 * Builds a DXB drawing as a byte string: a test joins the items that the item functions return,
 * and dxb_file puts the signature, a first word item and the closing zero byte around them.
 */
#pragma once

// Drawings written by hand.

#include "tests/harness/project.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qor::test {

inline std::string dxb_item(std::uint8_t code, std::initializer_list<double> reals = {}) {
    std::string bytes = bytes_of(code);
    for (const double real : reals)
        bytes += bytes_of(real);
    return bytes;
}

inline std::string dxb_word_item(std::uint8_t code, std::int16_t word) {
    return bytes_of(code, word);
}

inline std::string dxb_layer_item(const std::string& name) {
    // The terminator is added as a character, since a literal would end before it.
    return dxb_item(129) + name + '\0';
}

inline std::string dxb_file(const std::string& items) {
    return std::string{"AutoCAD DXB 1.0\r\n\x1A"} + '\0' + dxb_word_item(135, 1) + items + '\0';
}

} // namespace qor::test
