#pragma once

// Brings the .tin and .pnt of the releases 10.x and 11.0 into the current form. Their point and
// vertex numbers were 16 bits wide, and before 11.0 there was no surface record.

#include <string_view>

namespace qor {

/// Converts the surface whose .tin is `source` into the one whose .tin is `target`; a surface that
/// is current already is only copied. When both are the same file, the old pair stays beside the
/// new as BASE.old and BASEpnt.old, and a current surface is not touched.
///
/// False after a message on the console. There is then no new .tin, and a surface that was to be
/// converted in place is as it was, though BASE.old and BASEpnt.old may already hold its copies.
[[nodiscard]] bool convert_tin_file(std::string_view source, std::string_view target);

} // namespace qor
