#pragma once

// File operations that show their own failure in a message window. The caller decides the rest.

#include "platform/binary_file.h"

#include <cstdint>
#include <span>

namespace qor {

[[nodiscard]] bool read_checked(binary_file& file, std::span<std::byte> bytes);
[[nodiscard]] bool write_checked(binary_file& file, std::span<const std::byte> bytes);
[[nodiscard]] bool seek_checked(binary_file& file, std::int64_t position);

/// Closing writes what the cache still holds, and fails as `write_checked` does.
[[nodiscard]] bool close_checked(binary_file& file);

} // namespace qor
