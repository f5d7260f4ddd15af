#pragma once

// The border view: the outline of the surface as one closed, clockwise loop of lines or skirts.
//
// Holes are not drawn. Pieces that touch at a vertex share one loop; of pieces that lie apart, only
// the one that is met first from the lower right gets its outline.

#include "platform/binary_file.h"

namespace qor {

/// Needs a triangle in the store to start from. Ends the run when no triangle is inside.
void write_border_view(binary_file& drawing);

} // namespace qor
