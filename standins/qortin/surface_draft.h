#pragma once

#include "platform/draft_file.h"

namespace qor {

/// The files of the current surface while it is being built. They are drafts until `keep`,
/// so a build that fails leaves the earlier surface as it was.
class surface_draft {
public:
    /// Creates both as the files of the current TIN, once the surface is whole again after a build
    /// that was killed.
    surface_draft();

    /// Writes what is still in memory and puts the files in place of the earlier ones, whose trim
    /// file goes with them, and declares the run's work saved before any signal gets through.
    /// Ends the run when that fails.
    void keep();

private:
    draft_file tin_;
    draft_file pnt_;
};

} // namespace qor
