/*
 * Turns a dxb_error from the parser into a non-fatal test failure that names the path, so callers
 * need no handler.
 */
#include "tests/harness/drawing.h"

#include "tests/harness/project.h"

namespace qor::test {

drawing read_drawing(const std::filesystem::path& path) {
    try {
        return parse_dxb(read_file(path));
    } catch (const dxb_error& error) {
        ADD_FAILURE() << path << ": " << error.what();
        return {};
    }
}

} // namespace qor::test
