#include "platform/scratch_file.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace qor {
namespace {

// Linked through the objects themselves, so that a signal handler can walk them.
scratch_file* newest = nullptr;

} // namespace

scratch_file::scratch_file(std::string_view path) : path_{path} {
    remove_file(path);
    // Only now: what was left may have been spelled in another case.
    host_path_ = host_path(path);
    const interrupt_pause pause;
    older_ = std::exchange(newest, this);
}

scratch_file::~scratch_file() {
    const interrupt_pause pause;
    ::unlink(host_path_.c_str());
    scratch_file** link = &newest;
    while (*link != this)
        link = &(*link)->older_;
    *link = older_;
}

void scratch_file::remove_all() {
    for (const scratch_file* file = newest; file != nullptr; file = file->older_)
        ::unlink(file->host_path_.c_str());
}

void scratch_file::discard_all() {
    const interrupt_pause pause;
    for (const scratch_file* file = newest; file != nullptr; file = file->older_) {
        // Emptied first, since a file that is still open keeps its blocks until it is closed.
        if (::truncate(file->host_path_.c_str(), 0) != 0 && errno == ENOENT) continue;
        ::unlink(file->host_path_.c_str());
    }
}

} // namespace qor
