#pragma once

// Where the suite and the drawing program keep their files. Each directory ends with a backslash.

#include <string>
#include <string_view>

namespace qor {

/// The drawing side's directory for surveyed points and the control file.
inline constexpr std::string_view points_dir = "\\acad\\qor\\points\\";

/// The directory of all projects: p in $QORDTA, else in \qor.
std::string data_dir();

/// The directory of one project.
std::string project_directory(std::string_view project);

/// The directory of the colour file: $ACAD, else \qor.
std::string acad_dir();

} // namespace qor
