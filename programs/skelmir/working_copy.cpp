/*
 * Puts drafts in the place of the open .tin and .pnt, so that all later changes land in copies,
 * and finally makes those copies the surface. The constructor has to run before the first change.
 * Saving writes back and closes the files, then `commit` renames the drafts in the order given. If
 * one fails, those already renamed are reversed from handles on the earlier files, and the run
 * ends.
 */
#include "programs/skelmir/working_copy.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace qor {
namespace {

std::string surface_file(std::string_view ending) {
    return get_fname(run.surface_name, ending);
}

/// Leaves out the records from `point_slots` on, which belong to an edit that was not kept.
bool copy_points(binary_file& copy) {
    // With 100 point slots and 120 stored points, 100 are copied; with only 90 stored, reading
    // stops there.
    const int count = std::min(dtm.surface.point_slots, stored_point_count());
    for (int number = 0; number < count; ++number) {
        point_record record;
        // The copy starts empty and has the same layout, so its write position is also where the
        // next record lies in the source.
        if (!read_value_at(dtm.pnt_file, copy.tell(), record) || !write_value(copy, record))
            return false;
    }
    return true;
}

void write_back_and_close() {
    write_back_all();
    close_tin_files();
}

/// `earlier` was opened before `draft` took its name, and is not open when there was no such file.
bool put_back(binary_file& earlier, const draft_file& draft) {
    // Without an earlier file, removing the new one restores the old state. Otherwise the contents
    // go through the draft's path again, which the renaming left free.
    if (!earlier.is_open()) return remove_file(draft.target());
    return copy_file(earlier, draft.path()) && draft.keep();
}

[[noreturn]] void report_not_saved() {
    fatal_error(formatted("Unable to replace the files of surface %s", run.surface_name.c_str()));
}

} // namespace

working_copy::working_copy()
    : backup_{surface_file(".bak")}, tin_{surface_file(".tin")}, pnt_{surface_file(".pnt")},
      new_trim_{trim_file_path()}, both_trims_{trim_file_path(), durability::forced, "$both"} {
    // The backup has to be taken while `dtm.tin_file` is still the original, before it is switched
    // to the copy below.
    if (!backup_.may_replace_target() || !copy_file(dtm.tin_file, backup_.path()))
        fatal_error("Unable to create backup file");
    if (!copy_file(dtm.tin_file, tin_.path())) fatal_error("Writing to disk");
    dtm.tin_file = {tin_.path(), file_mode::update};
    if (!dtm.tin_file.is_open()) fatal_error("Unable to open dtm files");

    // Held in a local until it is filled, because `copy_points` reads from `dtm.pnt_file`.
    binary_file points{pnt_.path(), file_mode::create};
    if (!copy_points(points)) fatal_error("Writing to Point Page File");
    dtm.pnt_file = std::move(points);
    dtm.write_back_switch = true;
}

void working_copy::save_edit() {
    write_back_and_close();
    const auto remove_trim_file = [] {
        if (dtm.header.trimmed_flag == 0) remove_file(trim_file_path());
    };
    if (!commit(std::array{&backup_, &pnt_, &tin_}, remove_trim_file)) report_not_saved();
}

void working_copy::save_trim(const trim_change& change) {
    write_back_and_close();
    // Undone {100, 200} and trimmed {200, 300} give {100, 200, 200, 300}, which covers the marks
    // of the old .tin as well as the new; the repeat is harmless when undone.
    trim_list both = change.undone;
    both.insert(both.end(), change.trimmed.begin(), change.trimmed.end());
    write_trim_file(both_trims_, both);
    write_trim_file(new_trim_, change.trimmed);

    // Should its renaming fail, the longer list serves as well.
    const auto keep_new_trim = [this] { static_cast<void>(new_trim_.put_in_place()); };
    // `commit` prepares only the drafts it is given, so this one is made ready here, before any
    // renaming.
    if (!new_trim_.get_ready() || !commit(std::array{&backup_, &both_trims_, &tin_}, keep_new_trim))
        report_not_saved();
}

bool working_copy::commit(std::span<const draft_file* const> drafts,
                          const std::function<void()>& then) const {
    std::vector<binary_file> earlier;
    for (const draft_file* draft : drafts) {
        if (!draft->get_ready()) return false;
        // Kept even when it does not open, so that `earlier[i]` belongs to `drafts[i]`.
        earlier.emplace_back(draft->target(), file_mode::read);
    }
    // The slow steps are done, and what went in place is put back before a signal gets through.
    const interrupt_pause undisturbed;
    const draft_file* failed = commit_work(drafts);
    if (!failed) {
        then();
        return true;
    }
    // Only drafts ahead of the failed one can have gone in place, and one whose own path still
    // exists was not renamed. If the .tin fails in an edit, the .bak and .pnt are looked at.
    for (std::size_t i = 0; drafts[i] != failed; ++i)
        if (!file_exists(drafts[i]->path())) put_back(earlier[i], *drafts[i]);
    return false;
}

} // namespace qor
