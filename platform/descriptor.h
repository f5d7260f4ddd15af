#pragma once

// The host's file descriptors, for the platform layer's own use. All of it is safe in a signal.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qor {

/// An open file of the host, closed at the end of the scope.
class descriptor {
public:
    descriptor() = default;
    /// `flags` are those of open(2). Never waits, not even for the other end of a FIFO, and never
    /// takes the number of a standard stream that happens to be closed.
    descriptor(const char* host_path, int flags);
    descriptor(descriptor&& other) noexcept;
    descriptor& operator=(descriptor&& other) noexcept;
    ~descriptor();

    bool is_open() const { return number_ >= 0; }
    int number() const { return number_; }

    /// Both transfer all of `bytes` or fail.
    [[nodiscard]] bool read_at(std::int64_t position, std::span<std::byte> bytes) const;
    [[nodiscard]] bool write_at(std::int64_t position, std::span<const std::byte> bytes) const;

    [[nodiscard]] bool close();

private:
    int number_ = -1;
};

/// Writes all of `text` to a file, pipe or terminal, waiting for it where necessary.
bool write_all(int descriptor_number, std::string_view text);

} // namespace qor
