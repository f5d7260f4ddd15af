/*
 * Stores a trim as a bare row of triangle offsets, without header or count, so the end of the file
 * ends the list. Undoing a trim walks that row and clears each mark directly in the .tin, whereas
 * writing fills a draft and leaves it to the caller to put it in place.
 */
#include "programs/skelmir/trim_file.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"

namespace qor {
namespace {

/// False when no trimmed triangle lies at `offset`.
bool clear_trim_mark(file_offset offset) {
    // The list may not match the .tin beside it, so an offset is checked before anything is read
    // there.
    if (!is_triangle_offset(offset)) return false;
    triangle_record record;
    if (!read_value_at(dtm.tin_file, offset, record)) fatal_error("Reading tin file");
    // An offset listed twice is reported once, because the first pass has already cleared the
    // mark.
    if (is_free_slot(record) || !(record.flags & TRI_TRIMMED)) return false;

    // `~` works on an int, so the cast brings the mask back to one byte; the other flags stay as
    // they are.
    record.flags &= static_cast<std::uint8_t>(~TRI_TRIMMED);
    if (!write_value_at(dtm.tin_file, offset, record)) fatal_error("Writing to disk");
    return true;
}

void check_written(bool written) {
    if (!written) fatal_error("Writing to trim file; Disk Full?");
}

binary_file create_trim_file(const draft_file& draft) {
    binary_file file = draft.create();
    if (!file.is_open())
        fatal_error(formatted("Unable to open trim file %s for update", draft.target().c_str()));
    return file;
}

void log_trimmed_triangle(binary_file& file, file_offset offset) {
    check_written(write_value(file, offset));
}

void close_trim_file(binary_file& file) {
    // Closing is checked like the writes, since buffered output can fail as late as this.
    check_written(file.close());
}

} // namespace

std::string trim_file_path() {
    return get_fname(run.surface_name, ".trm");
}

bool trim_to_undo() {
    return dtm.header.trimmed_flag != 0 && file_exists(trim_file_path());
}

trim_list undo_previous_trim() {
    binary_file file{trim_file_path(), file_mode::read};
    if (!file.is_open()) fatal_error("Unable to open previous trim file");

    trim_list undone;
    while (!file.at_end()) {
        file_offset offset = 0;
        if (!read_value(file, offset))
            fatal_error(formatted("Previous trim file %s is damaged", trim_file_path().c_str()));
        if (clear_trim_mark(offset)) undone.push_back(offset);
    }
    return undone;
}

void write_trim_file(const draft_file& draft, const trim_list& offsets) {
    binary_file file = create_trim_file(draft);
    for (const file_offset offset : offsets)
        log_trimmed_triangle(file, offset);
    close_trim_file(file);
}

} // namespace qor
