#pragma once

// The suite's default settings, and the files that start out with them: the prototype, and each
// new project's copy of it. All of these work on the program-wide `defaults`, and have said what
// went wrong when they return false. A file is created whole or not at all.

#include <string_view>

namespace qor {

/// Gives `defaults` the suite's own values and writes them into a new file at `path`.
[[nodiscard]] bool create_prototype_defaults(std::string_view path);

/// Gives a project, whose directory exists, a copy of the prototype with its own time stamps, and
/// without forms unless `with_forms`. A missing prototype is created first. The project "qor" has
/// no file but the prototype itself, which is left as it is.
[[nodiscard]] bool create_project_defaults(std::string_view project, bool with_forms = true);

/// Stamps the modified time and writes all nine blocks into the project's existing file.
[[nodiscard]] bool save_all_defaults(std::string_view project);
[[nodiscard]] bool load_all_defaults(std::string_view project);

/// Prints `text` on the console, on a new line and indented.
void print_error_line(std::string_view text);

} // namespace qor
