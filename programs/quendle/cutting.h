#pragma once

// Cutting the sections of the section file through the current surface.

#include <string>

namespace qor {

/// Gives every section its profile of this surface, in the records of an earlier cut as far as
/// they reach. A group or section that cannot be read ends its chain.
void cut_all_sections(const std::string& binary_path);

} // namespace qor
