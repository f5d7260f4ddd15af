#include "platform/draft_file.h"

#include "platform/descriptor.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor {
namespace {

/// A rename reaches the disk only with the folder that records it. The target is in place
/// whatever this answers, and some file systems cannot sync a folder, so nothing is reported.
void sync_folder_of(std::string_view path) {
    const std::string host = host_path(path);
    const std::size_t slash = host.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : host.substr(0, slash + 1);
    if (const descriptor file{folder.c_str(), O_RDONLY | O_DIRECTORY}; file.is_open())
        ::fsync(file.number());
}

} // namespace

draft_file::draft_file(std::string_view target, durability kept, std::string_view mark)
    : target_{target}, kept_{kept}, scratch_{path_for(target, mark)} {}

std::string draft_file::path_for(std::string_view target, std::string_view mark) {
    return std::string{target}.append(mark);
}

binary_file draft_file::create() const {
    return may_replace_target() ? binary_file{path(), file_mode::create} : binary_file{};
}

bool draft_file::get_ready() const {
    const descriptor file{host_path(path()).c_str(), O_RDONLY};
    if (kept_ == durability::forced && ::fsync(file.number()) != 0) return false;
    // Some file systems have no permissions to set, which is no reason to lose the work.
    if (struct stat old{}; ::stat(host_path(target_).c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(file.number(), old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
    return true;
}

bool draft_file::put_in_place() const {
    if (!rename_file(path(), target_)) return false;
    if (kept_ == durability::forced) sync_folder_of(target_);
    return true;
}

const draft_file* keep_together(std::span<const draft_file* const> drafts,
                                const std::function<void()>& then) {
    for (const draft_file* draft : drafts)
        if (!draft->get_ready()) return draft;

    const interrupt_pause undisturbed;
    for (const draft_file* draft : drafts)
        if (!draft->put_in_place()) return draft;
    if (then) then();
    return nullptr;
}

} // namespace qor
