#pragma once

// Cutting the sections of the section file through the current surface.

#include "programs/quendle/section_file.h"

namespace qor {

/// Gives every section its profile of this surface, in the records of an earlier cut as far as
/// they reach; a section that misses the surface's extents gets an empty one. A group or section
/// that cannot be read ends its chain.
void cut_all_sections(section_file& file);

} // namespace qor
