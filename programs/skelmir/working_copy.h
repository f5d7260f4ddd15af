#pragma once

// The store tears the files of a TIN apart while it updates them, so the editor works on copies.
//
// The one renaming of the .tin turns the old surface into the new one. Whichever other file has to
// change goes before it, in a form that is right beside either .tin:
//
//     both   the .bak, a copy of the .tin as it was before the run
//     edit   the .pnt, which has only gained points; the .trm is removed last, when it has ceased
//            to count
//     trim   a .trm with the triangles of both trims; the one with the new trim alone comes last
//
// Whenever a run is killed, it therefore leaves one whole surface or the other, and the next
// program to open an edit's new .pnt beside the old .tin puts the new .tin in place
// (surface_renames.h). A .trm left beside a .tin that is not trimmed is stale (trim_file.h). A run
// that ends in any other way before the .tin is renamed leaves every file as it was, the .bak too.

#include "platform/draft_file.h"
#include "programs/skelmir/trim.h"

#include <functional>
#include <span>

namespace qor {

class working_copy {
public:
    /// Copies the open files of the current TIN, and opens the copies for update in their place.
    /// The .tin as it is becomes the draft of the .bak.
    working_copy();

    /// Each writes back what is in memory, makes the copies the surface and declares the work
    /// saved. When that fails, the run ends and the surface's files are as they were.
    void save_edit();
    void save_trim(const trim_change& change);

private:
    /// Keeps the drafts, the .tin last, declares the work saved and does `then`, all before any
    /// signal gets through; or puts back what it had kept before one failed.
    [[nodiscard]] bool commit(std::span<const draft_file* const> drafts,
                              const std::function<void()>& then) const;

    draft_file backup_;
    draft_file tin_;
    draft_file pnt_;
    draft_file new_trim_;
    draft_file both_trims_;
};

} // namespace qor
