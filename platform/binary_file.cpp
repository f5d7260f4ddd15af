/*
 * Implements a file as a state object that exists only while the file is open. Reads and writes at
 * a position go through the block cache, while appended bytes gather in a string that is written
 * out at 16384 bytes or at a flush. The open states form a linked list, which flush_all walks. A
 * failed flush is remembered in the state, so that a later close still reports it.
 */
#include "platform/binary_file.h"

#include "platform/block_cache.h"
#include "platform/descriptor.h"
#include "platform/paths.h"

#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor {
namespace {

constexpr std::size_t transfer_size = 16384;

int open_flags(file_mode mode) {
    switch (mode) {
    case file_mode::update: return O_RDWR;
    case file_mode::create: return O_RDWR | O_CREAT | O_TRUNC;
    case file_mode::append: return O_WRONLY | O_CREAT | O_APPEND;
    case file_mode::read: break;
    }
    return O_RDONLY;
}

} // namespace

struct binary_file::state {
    // Members are initialised in the order of their declaration: file must come before the cache
    // that is built on it, and position before end_of_appended. The list holds plain pointers to
    // states; moving a binary_file passes on the pointer and leaves the state where it is.
    state(descriptor opened, file_mode opened_for, std::int64_t size)
        : file{std::move(opened)}, mode{opened_for}, cache{file, size},
          position{mode == file_mode::append ? size : 0},
          end_of_appended{position}, older{std::exchange(newest, this)} {}

    ~state() {
        // Following the links themselves, not the states, lets the newest state be taken out like
        // any other.
        state** link = &newest;
        while (*link != this)
            link = &(*link)->older;
        *link = older;
    }

    bool append(std::span<const std::byte> bytes) {
        if (failed) return false;
        to_append.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Appending goes to the end wherever a seek has put the position, and tell then agrees.
        position = end_of_appended += std::ssize(bytes);
        return to_append.size() < transfer_size || flush();
    }

    bool flush() {
        // Once failed is set, nothing more is written. The buffer is emptied even so, and its
        // bytes are lost.
        failed = failed || !write_all(file.number(), to_append) || !cache.flush();
        to_append.clear();
        return !failed;
    }

    static inline state* newest = nullptr;

    descriptor file;
    file_mode mode;
    block_cache cache;
    std::int64_t position;
    /// A device has no positions, so what is appended goes past the cache, strictly in order.
    std::string to_append;
    std::int64_t end_of_appended;
    bool failed = false;
    state* older;
};

// Defined here, where state is complete, as unique_ptr needs for deleting it.
binary_file::binary_file() = default;

binary_file::binary_file(std::string_view path, file_mode mode) {
    descriptor file{host_path(path).c_str(), open_flags(mode)};
    struct stat status {};
    // When opening failed, fstat fails too. A directory can be opened for reading, so it is turned
    // away by its type. In both cases state_ stays null.
    if (::fstat(file.number(), &status) != 0 || S_ISDIR(status.st_mode)) return;
    // A pipe has no size, and would pass for an empty file.
    if (mode == file_mode::read && ::lseek(file.number(), 0, SEEK_CUR) < 0) return;
    state_ = std::make_unique<state>(std::move(file), mode, status.st_size);
}

binary_file::binary_file(binary_file&& other) noexcept = default;

binary_file& binary_file::operator=(binary_file&& other) noexcept {
    if (this != &other) {
        // The old file must be closed first, since replacing state_ alone would not call flush.
        static_cast<void>(close());
        state_ = std::move(other.state_);
    }
    return *this;
}

binary_file::~binary_file() {
    static_cast<void>(close());
}

std::size_t binary_file::read(std::span<std::byte> bytes) {
    // Files for appending are opened for writing only.
    if (!is_open() || state_->mode == file_mode::append) return 0;
    const std::size_t count = state_->cache.read(state_->position, bytes);
    state_->position += count;
    return count;
}

bool binary_file::write(std::span<const std::byte> bytes) {
    if (!is_open() || state_->mode == file_mode::read) return false;
    if (state_->mode == file_mode::append) return state_->append(bytes);
    if (!state_->cache.write(state_->position, bytes)) return false;
    state_->position += std::ssize(bytes);
    return true;
}

bool binary_file::seek(std::int64_t position) {
    if (!is_open() || position < 0) return false;
    state_->position = position;
    return true;
}

std::int64_t binary_file::tell() const {
    return is_open() ? state_->position : 0;
}

std::int64_t binary_file::size() const {
    if (!is_open()) return 0;
    // Appended bytes bypass the cache, so its size would not include them.
    return state_->mode == file_mode::append ? state_->end_of_appended : state_->cache.size();
}

bool binary_file::flush() {
    return is_open() && state_->flush();
}

bool binary_file::close() {
    // flush is false without a state, which keeps the null pointer from being used; closing a
    // second time therefore returns false.
    const bool complete = flush() && state_->file.close();
    state_.reset();
    return complete;
}

void binary_file::flush_all() {
    for (state* open = state::newest; open != nullptr; open = open->older)
        open->flush();
}

bool is_write_protected(std::string_view path) {
    // Update mode neither creates nor empties a file, so the trial leaves its contents alone.
    return directory_exists(path) ||
           (file_exists(path) && !binary_file{path, file_mode::update}.is_open());
}

bool copy_file(binary_file& from, std::string_view to) {
    if (!from.is_open()) return false;
    binary_file copy{to, file_mode::create};
    const std::int64_t position = from.tell();
    std::array<std::byte, transfer_size> buffer;
    bool copied = from.seek(0);
    while (copied && !from.at_end()) {
        const std::size_t count = from.read(buffer);
        // A read of nothing before the end would otherwise loop for ever. 40000 bytes go over as
        // 16384, 16384 and 7232.
        copied = count > 0 && copy.write({buffer.data(), count});
    }
    // copied stands last, so that the position is restored and the copy closed after a failure
    // too.
    return from.seek(position) && copy.close() && copied;
}

bool copy_file(std::string_view from, std::string_view to) {
    binary_file source{from, file_mode::read};
    // The names are compared before the copy is created, because creating it would empty the
    // source.
    return !same_file(from, to) && copy_file(source, to);
}

} // namespace qor
