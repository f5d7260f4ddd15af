#pragma once

// The drawings that the programs write, as the drawing program would read them.

#include "examples/dxb_reader.h"

#include <filesystem>

namespace qor::test {

/// The test fails, and the drawing is empty, when the file is missing or not a whole DXB drawing.
drawing read_drawing(const std::filesystem::path& path);

} // namespace qor::test
