#pragma once

#include <cstdint>
#include <string_view>

namespace qor {

/// What the screen shows for a byte of code page 437, in UTF-8. Never a control character.
std::string_view glyph_of(std::uint8_t character);

} // namespace qor
