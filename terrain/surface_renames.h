#pragma once

// The renames by which a surface's files are replaced, and how a surface that a kill caught
// between two of them is made whole again.
//
// A writer prepares its new files as drafts, BASE.tin$new and BASE.pnt$new, and then renames:
//
//     build (qortin)       .tin, .pnt and .trm to BASE.tin$old, .pnt$old, .trm$old, where there
//                          are such files; .pnt$new to .pnt; .tin$new to .tin; the $old files
//                          removed (`replace_surface`)
//     conversion in place  first copies of the old .tin and .pnt kept as BASE.old and BASEpnt.old,
//     (olbrick)            by drafts of their own; then as a build, but for the .trm, which stays
//     edit (skelmir)       .pnt$new to .pnt, which has only gained points; .tin$new to .tin; the
//                          .trm removed when the new .tin no longer counts as trimmed
//     trim (skelmir)       a .trm with both trims' triangles; .tin$new to .tin; the .trm of the
//                          new trim alone
//
// Every writer puts the .tin in place last, and a .tin is there at every rename but those of
// `replace_surface`. The kept pair of a conversion is whole before the surface is touched, so no
// recovery needs it: a recovery never moves nor removes BASE.old or BASEpnt.old, nor any file but
// the drafts and the $old files that the writers above leave.
//
// A .tin$new is whole for the .pnt in place when all of these hold:
//
//     its length is the head and a whole number of triangle records;
//     its head is of the current version, and its `point_slots` is the number of records of the
//     .pnt, whose length is a whole number of them;
//     its triangles pass `find_tin_damage`, as when brovan or skelmir open a surface.
//
// A draft that a kill caught while it was being written fails one of them: a copy that is cut
// short, or that still has the head of the .tin that it was copied from, or triangles that were
// not all written back. The rule, applied whenever a program opens the surface:
//
//     with its .tin
//         the surface is whole, the .tin with its .pnt; but for an edit killed between its two
//         renames: a .pnt with more records than the .tin's `point_slots`, no .pnt$new, and a
//         .tin$new that is whole for that .pnt, make the new pair complete, and .tin$new is put
//         in place;
//     without its .tin, with its .pnt in place (no .pnt$new left, and beside a .tin$old a .pnt$old
//     as well) and a .tin$new that is whole for it
//         the new pair is complete: .tin$new is put in place, and the $old files go, as after
//         the build;
//     otherwise, with a .tin$old
//         the new pair is not complete, and the old one is whole under the names it was set
//         aside by: .trm$old and .pnt$old are put back, and then .tin$old. The .pnt$old goes back
//         also over a .pnt that is there, since beside it that can only be the build's new one;
//         nothing else is put back over a file that is there;
//     otherwise
//         nothing is renamed, and the surface is not found until it is built again.
//
// Each step leaves a state that the rule takes up again, should the recovery itself be killed.
// A draft that is not whole stays where it is and is never renamed; the next writer's draft of the
// same name takes its place. A .trm beside a .tin that is not trimmed is stale, and skelmir passes
// it over.

#include "platform/draft_file.h"

#include <string>
#include <string_view>

namespace qor {

/// Where a build sets an earlier file of the surface aside while it puts its own in place.
std::string set_aside_path(std::string_view path);

/// Where a conversion in place keeps the old pair of the surface BASE.
std::string converted_tin_path(std::string_view base);
std::string converted_pnt_path(std::string_view base);

/// Makes the surface whose files are BASE.tin and BASE.pnt whole again, by the rule above, when a
/// run left it torn. Whatever cannot be renamed is left as it is, so that the surface is then the
/// one it was, or is not found.
void make_surface_whole(std::string_view base);

/// What becomes of the surface's .trm when a new pair replaces its files.
enum class trim_file { removed, kept };

/// Puts the closed drafts of a new .tin and .pnt in place of the surface's files, as a build does
/// (above), the .tin last, with no signal let through between the renames. When one fails those
/// done are taken back, and the surface is as it was. Gives the draft that could not be made ready
/// or put in place, or null.
[[nodiscard]] const draft_file* replace_surface(const draft_file& tin, const draft_file& pnt,
                                                trim_file trim);

} // namespace qor
