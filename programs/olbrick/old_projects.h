#pragma once

// The projects of the previous release. All of a drive's projects shared one directory, in which
// a file's name began with that of its project; each had one surface, of the same name.

#include <string>
#include <vector>

namespace qor {

/// Where a drive, named as in "d:", keeps them. It ends with a backslash.
std::string old_data_dir(const std::string& drive);

/// The projects that have a point, fault or breakline text in `directory`, in that order and with
/// the shorter names first. Each is named once, and spelled as its file is.
std::vector<std::string> find_old_projects(const std::string& directory);

/// Brings a project from `old_directory` into its own directory, which is created if need be. What
/// is there already stays. False when any step failed; the others are taken all the same.
[[nodiscard]] bool convert_project(const std::string& old_directory, const std::string& name);

/// `make_directory`, with a message when it fails.
[[nodiscard]] bool create_directory(const std::string& path);

} // namespace qor
