#pragma once

// The faults of a surface as a drawing.

#include <string>

namespace qor {

/// Writes every fault as a 3D polyline into the project's faults.dxf, and returns their layer.
std::string faults_to_dxf();

} // namespace qor
