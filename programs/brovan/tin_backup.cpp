/*
 * Checks the open TIN for damage and manages its backup. The copy is made in a draft, which takes
 * the place of the earlier backup only when it is kept.
 */
#include "programs/brovan/tin_backup.h"

#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/tin_check.h"

#include <algorithm>

namespace qor {
namespace {

std::string backup_path() {
    return get_fname(run.surface_name, ".bak");
}

[[noreturn]] void report_damage(const std::string& what) {
    fatal_error(formatted("Surface %s is damaged: %s", run.surface_name.c_str(), what.c_str()));
}

[[noreturn]] void fail_to_back_up() {
    fatal_error("Unable to create backup file");
}

} // namespace

void check_tin_files(int point_slots, empty_tin empty) {
    // Vertex numbers are limited both by the caller and by the point pages that the header
    // records.
    const int numbers = std::min(point_slots, dtm.header.point_pages * points_per_page);
    const tin_damage damage = find_tin_damage(dtm.tin_file, numbers, stored_point_count(), empty);
    if (!damage.what.empty()) report_damage(damage.what);
    // The point itself is not needed; reading it is the test. Slots that no triangle uses are
    // passed over.
    for (int number = 0; number < numbers; ++number)
        if (damage.used[number]) read_pt_page(number);
}

draft_file tin_backup_draft() {
    return draft_file{backup_path()};
}

void copy_tin_file(const draft_file& backup) {
    // The replacement is checked first, so no copying is done when the draft could not be kept
    // anyway.
    if (!backup.may_replace_target() || !copy_file(dtm.tin_file, backup.path())) fail_to_back_up();
}

void backup_tin_file() {
    const draft_file copy = tin_backup_draft();
    copy_tin_file(copy);
    // Reached only with a whole copy, since copy_tin_file ends the run otherwise.
    if (!copy.keep()) fail_to_back_up();
}

bool restore_tin_backup() {
    return rename_file(backup_path(), get_fname(run.surface_name, ".tin"));
}

void remove_tin_backup() {
    remove_file(backup_path());
}

} // namespace qor
