#pragma once

// Drives and paths. Every path in the suite is a DOS path, mapped here when it is used:
//
//     X:...       <drives>/x/
//     \...        <drives>/c/, the current drive
//     /...        the host's own tree
//     otherwise   the current directory
//
// <drives> is $QOR_DRIVES, else $XDG_DATA_HOME/qor, else ~/.local/share/qor. Both \ and / separate.
// Each name is matched exactly, else without regard to case; a new one is created as spelled.

#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// Whether a name would lead out of the folder in which it is put: it holds a separator, \ or /,
/// or the colon of a drive, or it is . or .., the folder itself or the one above. Other dots,
/// blanks and letters beyond ASCII lead nowhere.
bool leads_out_of_folder(std::string_view name);

/// Where `path` lies on the host, whether or not it exists.
std::string host_path(std::string_view path);

/// A drive exists when its folder does. The letter may be of either case.
bool drive_exists(char letter);

bool file_exists(std::string_view path);
bool directory_exists(std::string_view path);

/// Whether both paths name one existing file, under whatever spelling or link.
bool same_file(std::string_view first, std::string_view second);

/// The names of the files in `directory`, sorted; none when it cannot be read.
std::vector<std::string> list_files(std::string_view directory);

/// Creates one directory inside an existing one.
[[nodiscard]] bool make_directory(std::string_view path);

/// Creates whatever is missing of `path`, its drive included.
[[nodiscard]] bool make_directories(std::string_view path);

/// True when the file is gone, also when it was not there.
bool remove_file(std::string_view path);

/// Renames in one step, over a file that has the name already.
[[nodiscard]] bool rename_file(std::string_view from, std::string_view to);

} // namespace qor
