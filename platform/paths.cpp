#include "platform/paths.h"

#include "platform/process.h"
#include "platform/text.h"

#include <algorithm>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace qor {
namespace {

namespace fs = std::filesystem;

constexpr char current_drive = 'c';

bool is_letter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

fs::path drives_folder() {
    const auto setting = [](const char* name) { return fs::path{environment(name).value_or("")}; };
    if (fs::path drives = setting("QOR_DRIVES"); !drives.empty()) return drives;
    if (const fs::path data = setting("XDG_DATA_HOME"); !data.empty()) return data / "qor";
    fs::path home = setting("HOME");
    if (home.empty())
        if (const passwd* const user = ::getpwuid(::getuid())) home = user->pw_dir;
    return home / ".local/share/qor";
}

/// The names of everything in `folder`, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry{folder.empty() ? "." : folder, error};
         entry != fs::directory_iterator{}; entry.increment(error))
        names.push_back(entry->path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

fs::path find_in(const fs::path& folder, std::string_view name) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder / name, error))) {
        const std::string capitals = upper_case(name);
        for (const std::string& candidate : names_in(folder))
            if (upper_case(candidate) == capitals) return folder / candidate;
    }
    return folder / name;
}

fs::path drive_folder(char letter) {
    const char small = letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return find_in(drives_folder(), {&small, 1});
}

fs::file_status status_of(const fs::path& path) {
    std::error_code error;
    return fs::status(path, error);
}

bool is_file(const fs::path& path) {
    const fs::file_status status = status_of(path);
    return fs::exists(status) && !fs::is_directory(status);
}

} // namespace

bool leads_out_of_folder(std::string_view name) {
    return name == "." || name == ".." || name.find_first_of("\\/:") != std::string_view::npos;
}

std::string host_path(std::string_view path) {
    const bool names_drive = path.size() >= 2 && is_letter(path[0]) && path[1] == ':';
    const bool on_drive = names_drive || path.starts_with('\\');
    fs::path found = path.starts_with('/') ? "/" : "";
    if (on_drive) found = drive_folder(names_drive ? path[0] : current_drive);
    if (names_drive) path.remove_prefix(2);

    int depth = 0;
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find_first_of("\\/"));
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        const bool above_drive = on_drive && depth == 0 && name == "..";
        if (name.empty() || name == "." || above_drive) continue;
        depth += name == ".." ? -1 : 1;
        found = find_in(found, name);
    }
    return found.empty() ? "." : found;
}

bool drive_exists(char letter) {
    return is_letter(letter) && fs::is_directory(status_of(drive_folder(letter)));
}

bool file_exists(std::string_view path) {
    return is_file(host_path(path));
}

bool directory_exists(std::string_view path) {
    return fs::is_directory(status_of(host_path(path)));
}

bool same_file(std::string_view first, std::string_view second) {
    std::error_code error;
    return fs::equivalent(host_path(first), host_path(second), error);
}

std::vector<std::string> list_files(std::string_view directory) {
    const fs::path folder = host_path(directory);
    std::vector<std::string> names = names_in(folder);
    std::erase_if(names, [&](const std::string& name) { return !is_file(folder / name); });
    return names;
}

bool make_directory(std::string_view path) {
    std::error_code error;
    return fs::create_directory(host_path(path), error);
}

bool make_directories(std::string_view path) {
    std::error_code error;
    fs::create_directories(host_path(path), error);
    return directory_exists(path);
}

bool remove_file(std::string_view path) {
    return ::unlink(host_path(path).c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
}

bool rename_file(std::string_view from, std::string_view to) {
    std::error_code error;
    fs::rename(host_path(from), host_path(to), error);
    return !error;
}

} // namespace qor
