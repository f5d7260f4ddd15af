/*
 * Owns a file descriptor and moves whole buffers through it. System calls may transfer less than
 * asked, so reads and writes go through move_all, which repeats them for the remainder. A number
 * of -1 means that nothing is owned.
 */
#include "platform/descriptor.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace qor {
namespace {

/// Repeats `step`, which is given the count so far, until `size` bytes have been moved.
template <class Step> bool move_all(std::size_t size, Step step) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = step(done);
        // A count of 0, as at the end of a file, is a failure, since bytes are still wanted. The
        // step must leave errno meaningful when it returns -1.
        if (count > 0)
            done += count;
        else if (count == 0 || (errno != EINTR && errno != EAGAIN))
            return false;
    }
    return true;
}

} // namespace

descriptor::descriptor(const char* host_path, int flags)
    : number_{::open(host_path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666)} {
    // The duplicate gets the lowest free number from 3 up, and the old number is closed. If
    // duplicating fails, number_ becomes -1.
    if (is_open() && number_ <= STDERR_FILENO)
        ::close(std::exchange(number_, ::fcntl(number_, F_DUPFD_CLOEXEC, STDERR_FILENO + 1)));
    // This drops O_NONBLOCK, which was needed only while opening.
    if (is_open()) ::fcntl(number_, F_SETFL, flags & O_APPEND);
}

descriptor::descriptor(descriptor&& other) noexcept : number_{std::exchange(other.number_, -1)} {}

descriptor& descriptor::operator=(descriptor&& other) noexcept {
    // The previous file passes to other, which closes it when destroyed.
    std::swap(number_, other.number_);
    return *this;
}

descriptor::~descriptor() {
    if (is_open()) ::close(number_);
}

bool descriptor::read_at(std::int64_t position, std::span<std::byte> bytes) const {
    return move_all(bytes.size(), [&](std::size_t done) {
        return ::pread(number_, &bytes[done], bytes.size() - done, position + done);
    });
}

bool descriptor::write_at(std::int64_t position, std::span<const std::byte> bytes) const {
    return move_all(bytes.size(), [&](std::size_t done) {
        return ::pwrite(number_, &bytes[done], bytes.size() - done, position + done);
    });
}

bool descriptor::close() {
    // The number is given up even if closing fails, so the destructor cannot close it again.
    return ::close(std::exchange(number_, -1)) == 0;
}

bool write_all(int descriptor_number, std::string_view text) {
    return move_all(text.size(), [&](std::size_t done) {
        const ssize_t count = ::write(descriptor_number, &text[done], text.size() - done);
        // A standard stream may have been handed to us in non-blocking mode.
        if (count < 0 && errno == EAGAIN) {
            pollfd room{descriptor_number, POLLOUT};
            ::poll(&room, 1, -1);
        }
        return count;
    });
}

} // namespace qor
