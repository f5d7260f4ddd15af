#include "platform/scratch_file.h"

#include "platform/descriptor.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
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

bool scratch_file::keep_as(std::string_view target) {
    return get_ready_for(target) && std::rename(host_path_.c_str(), host_path(target).c_str()) == 0;
}

bool scratch_file::get_ready_for(std::string_view target) const {
    const descriptor file{host_path_.c_str(), O_RDONLY};
    if (::fsync(file.number()) != 0) return false;
    const std::string host_target = host_path(target);
    // Some file systems have no permissions to set, which is no reason to lose the work.
    if (struct stat old{}; ::stat(host_target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(file.number(), old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
    return true;
}

void scratch_file::remove_all() {
    for (const scratch_file* file = newest; file != nullptr; file = file->older_)
        ::unlink(file->host_path_.c_str());
}

} // namespace qor
