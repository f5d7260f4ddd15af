#pragma once

// The renames by which a surface's files are replaced, and how a surface that a kill caught
// between two of them is made whole again.
//
// A writer prepares its new files as drafts, BASE.tin$new and BASE.pnt$new, and then renames:
//
//     build (qortin)       .tin, .pnt and .trm to BASE.tin$old, .pnt$old, .trm$old, where there
//                          are such files; .pnt$new to .pnt; .tin$new to .tin; the $old files
//                          removed
//     conversion in place  .tin to BASE.old, .pnt to BASEpnt.old, kept for good; .pnt$new to .pnt;
//     (olbrick)            .tin$new to .tin
//     edit (skelmir)       .pnt$new to .pnt, which has only gained points; .tin$new to .tin; the
//                          .trm removed when the new .tin no longer counts as trimmed
//     trim (skelmir)       a .trm with both trims' triangles; .tin$new to .tin; the .trm of the
//                          new trim alone
//
// Every writer puts the .tin in place last, and a .tin is there at every rename but those of a
// build and of a conversion. So the rule, applied whenever a program opens the surface:
//
//     with its .tin
//         the surface is whole, the .tin with its .pnt; but for an edit killed between its two
//         renames: a .pnt with more records than the .tin's `point_slots`, and a .tin$new ready
//         beside them with no .pnt$new left, make the new pair complete, and .tin$new is put in
//         place;
//     without its .tin, with .tin$new there and its .pnt in place (no .pnt$new left, and beside
//     a .tin$old a .pnt$old as well)
//         the new pair is complete: .tin$new is put in place, and the $old files go, as after
//         the build;
//     otherwise
//         the new pair is not complete, and the old one is whole under the names it was set
//         aside by: each $old file is put back, the .tin last, or else, while both drafts of a
//         conversion are still there, BASE.old and BASEpnt.old are. No file is put back over
//         one that is there.
//
// Each step leaves a state that the rule takes up again, should the recovery itself be killed.
// The drafts that stay behind are the next writer's to clean away. A .trm beside a .tin that is not
// trimmed is stale, and skelmir passes it over.

#include <string>
#include <string_view>

namespace qor {

/// Where a build sets an earlier file of the surface aside while it puts its own in place.
std::string set_aside_path(std::string_view path);

/// Where a conversion in place keeps the old pair of the surface BASE.
std::string converted_tin_path(std::string_view base);
std::string converted_pnt_path(std::string_view base);

/// Makes the surface whose files are BASE.tin and BASE.pnt whole again, by the rule above, when a
/// run left it without its .tin. Whatever cannot be renamed is left as it is, so that the surface
/// is then not found.
void make_surface_whole(std::string_view base);

} // namespace qor
