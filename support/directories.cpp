#include "support/directories.h"

#include "platform/process.h"

namespace qor {
namespace {

// An empty variable counts as unset, as it does in DOS.
std::string directory_named_by(const char* variable) {
    const std::string value = environment(variable).value_or("");
    return (value.empty() ? "\\qor" : value) + '\\';
}

} // namespace

std::string data_dir() {
    return directory_named_by("QORDTA") + "p\\";
}

std::string project_directory(std::string_view project) {
    return data_dir().append(project) + '\\';
}

std::string acad_dir() {
    return directory_named_by("ACAD");
}

} // namespace qor
