#pragma once

#include <string>
#include <string_view>

namespace qor {

/// Owns the name of a file that must not outlive its use. The file is removed at the end of the
/// scope, and also when the program ends before that, by an error or a signal.
class scratch_file {
public:
    /// Takes the name, removing what a killed run may have left under it. Creates nothing.
    explicit scratch_file(std::string_view path);
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;
    ~scratch_file();

    const std::string& path() const { return path_; }

    /// Removes the files of all that exist, when the program ends. Safe in a signal.
    static void remove_all();
    /// Empties and removes the files of all that exist, for a run that has failed: their room on
    /// the disk is free at once, also while they are still open.
    static void discard_all();

private:
    std::string path_;
    std::string host_path_;
    scratch_file* older_ = nullptr;
};

} // namespace qor
