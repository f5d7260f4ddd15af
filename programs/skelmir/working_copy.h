#pragma once

// The store tears the files of a TIN apart while it updates them, so the editor works on copies.
//
// The one renaming of the .tin turns the old surface into the new one. Whichever other file has to
// change goes before it, in a form that is right beside either .tin:
//
//     edit   the .pnt, which has only gained points; the .trm is removed last, when it has ceased
//            to count
//     trim   a .trm with the triangles of both trims; the one with the new trim alone comes last
//
// Whenever a run is killed, it therefore leaves one whole surface or the other, and the next
// program to open an edit's new .pnt beside the old .tin puts the new .tin in place
// (surface_renames.h). A .trm left beside a .tin that is not trimmed is stale (trim_file.h).

#include "platform/draft_file.h"
#include "programs/skelmir/trim.h"

namespace qor {

class working_copy {
public:
    /// Copies the open files of the current TIN, and opens the copies for update in their place.
    working_copy();

    /// Each writes back what is in memory and makes the copies the surface. When that fails, the
    /// run ends and the surface's files are as they were.
    void save_edit();
    void save_trim(const trim_change& change);

private:
    /// Keeps `first`, and then the .tin; or neither.
    [[nodiscard]] bool replace_tin_after(const draft_file& first) const;

    draft_file tin_;
    draft_file pnt_;
    draft_file new_trim_;
    draft_file both_trims_;
};

} // namespace qor
