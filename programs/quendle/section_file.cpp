/*
 * Keeps groups, sections, surfaces and points as chains of records linked by file offsets, in a
 * working copy that takes the target's place on keep or commit. A new record goes to the end of
 * the file and is hung behind the current record of its kind, or under its parent when there is
 * none. The offsets in `current` decide this, so they must be right before a record is linked, and
 * the parent must already be in the file.
 */
#include "programs/quendle/section_file.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/defaults.h"
#include "terrain/run.h"

#include <limits>

namespace qor {
namespace {

/// How records of one kind hang under their parent, and what is said when that goes wrong.
template <class Parent> struct link_rule {
    // Which field of the parent holds its first child, so that one template serves every level.
    file_offset Parent::*first_child;
    std::string_view writing;
    std::string_view reading_previous;
    std::string_view writing_previous;
    std::string_view reading_parent;
    std::string_view writing_parent;
};

constexpr link_rule<xs_file_head> group_rule{
    &xs_file_head::first_group,
    "Writing group head.",
    "Error reading previous group head.  Possible file corruption.",
    "Writing previous group head.",
    "Error reading file head.  Possible file corruption.",
    "Writing file head."};

constexpr link_rule<xs_group_head> section_rule{
    &xs_group_head::first_section,
    "Writing section head.",
    "Error reading previous section head.  Possible file corruption.",
    "Writing previous section head.",
    "Error reading group head.  Possible file corruption.",
    "Writing group head."};

constexpr link_rule<xs_section_head> surface_rule{
    &xs_section_head::first_surface,
    "Writing surface head.",
    "Error reading previous surface head.  Possible file corruption.",
    "Writing previous surface head.",
    "Error reading section head.  Possible file corruption.",
    "Writing section head."};

constexpr link_rule<xs_surface_head> point_rule{
    &xs_surface_head::first_point,
    "Writing section point.",
    "Error reading previous section point.  Possible file corruption.",
    "Writing previous section point.",
    "Error reading surface head.  Possible file corruption.",
    "Writing surface head."};

// Points one link of a stored record, a `next` or a parent's first child, to the end of the file.
// The record is read afresh, so its other fields stay as stored. The new record must be written
// there next, before anything else is appended.
template <class Record>
void link_to_end(section_file& file, file_offset offset, file_offset Record::*link,
                 std::string_view reading, std::string_view writing) {
    Record record;
    if (!file.read(offset, record)) fatal_code(error_code::reading, reading);
    record.*link = file.end();
    file.write(record, writing);
}

// Suppose the file ends at 400 and `current` is 0. A new record makes the parent's first child
// 400, is written at 400 and becomes current. If the file then ends at 460, the next new one sets
// the `next` of record 400 to 460.
template <class Record, class Parent>
file_offset link_record(section_file& file, Record& record, file_offset& current,
                        file_offset parent, const link_rule<Parent>& rule) {
    // Zero marks a record that is not in the file yet. Any other is rewritten at its own place
    // with the `next` it carries, which is how store_profile ends a chain early.
    if (record.own_offset == 0) {
        if (current != 0)
            link_to_end(file, current, &Record::next, rule.reading_previous, rule.writing_previous);
        else
            link_to_end(file, parent, rule.first_child, rule.reading_parent, rule.writing_parent);
        // Still the offset that link_to_end has just stored, because that call rewrote an existing
        // record and added nothing.
        record.own_offset = file.end();
        record.next = 0;
    }
    file.write(record, rule.writing);
    return current = record.own_offset;
}

} // namespace

// When the target may not be replaced or the copy does not open, the object is left without an
// open file and the caller must ask is_open. A failed copying or initialisation ends the run.
section_file::section_file(const std::string& path) : copy_{path} {
    if (!copy_.may_replace_target()) return;
    const bool is_new = !file_exists(path);
    if (!is_new && !copy_file(path, copy_.path())) fatal_code(error_code::writing);

    // Update mode keeps the contents just copied; create mode starts an empty file.
    binary_file file{copy_.path(), is_new ? file_mode::create : file_mode::update};
    if (!file.is_open()) return;
    if (!open_recfile(records_, std::move(file)))
        fatal_code(error_code::writing, formatted("Unable to initialize file <%s>.", path.c_str()));
    if (is_new) write_new_head();
}

void section_file::write_new_head() {
    // The head has a fixed offset, where link_group_head and file_head look for it, so it must be
    // there before the first group is linked.
    xs_file_head head{.own_offset = xs_file_head_offset};
    head.project = run.project_name;
    head.description = defaults.general.description.str();
    write(head, "Unable to write file header.");
}

void section_file::keep(std::string_view failure) {
    // Closed first, so that a write failing as late as that keeps the copy from being kept.
    if (!records_.file.close() || !copy_.keep()) fail_to_write(failure);
}

void section_file::commit(std::string_view failure, const std::optional<std::string>& merged_text) {
    if (!records_.file.close()) fail_to_write(failure);
    if (!merged_text) {
        if (commit_work({&copy_})) fail_to_write(failure);
        return;
    }

    // The text is set aside before the copy takes its place and removed after it, so that the run
    // after a kill knows which of them is done. The copy must be complete before that.
    if (!copy_.get_ready()) fail_to_write(failure);
    const std::string aside = used_input_path(*merged_text);
    // Lives to the end of the function, so the renaming, the exchange and the removal all fall
    // within it.
    const interrupt_pause together;
    // When this fails, the target has not been touched and the text still has its name.
    if (!rename_file(*merged_text, aside))
        fatal_error(formatted("Unable to delete file <%s>.", merged_text->c_str()));
    if (commit_work({&copy_})) {
        // The exchange failed, so the text gets its old name back and can be merged by a later
        // run. The other message tells where the text is when even that fails.
        if (rename_file(aside, *merged_text)) fail_to_write(failure);
        fatal_error(formatted("Unable to rename file <%s> back to <%s>.", aside.c_str(),
                              merged_text->c_str()));
    }
    // When this fails, the next run removes it.
    remove_file(aside);
}

xs_file_head section_file::file_head() {
    xs_file_head head;
    if (!read(xs_file_head_offset, head))
        fatal_code(error_code::writing, "Unable to read file header.");
    return head;
}

bool section_file::is_sound(const xs_section_head& section) {
    return is_usable_end(section.line.first) && is_usable_end(section.line.second);
}

void section_file::fail_to_write(std::string_view failure) {
    fatal_code(error_code::writing, failure);
}

void section_file::fail_in_circle() const {
    fatal_error(formatted("Endless chain of records in file <%s>.  Possible file corruption.",
                          copy_.target().c_str()));
}

// The parent is the file head at its fixed offset, so `current.group` alone decides where a group
// goes.
file_offset link_group_head(section_file& file, xs_group_head group) {
    return link_record(file, group, file.current.group, xs_file_head_offset, group_rule);
}

file_offset link_section_head(section_file& file, xs_section_head section) {
    return link_record(file, section, file.current.section, file.current.group, section_rule);
}

// This leaves `current.point` alone. Before the points of another surface are linked it must be
// set to 0, as store_profile does, or they would be hung behind the last surface's points.
file_offset link_surface_head(section_file& file, xs_surface_head surface) {
    return link_record(file, surface, file.current.surface, file.current.section, surface_rule);
}

file_offset link_section_point(section_file& file, xs_section_point point) {
    return link_record(file, point, file.current.point, file.current.surface, point_rule);
}

void w_name(binary_file& file, std::string_view name) {
    // The length is stored in 16 bits, so a name of 40000 characters is cut to 32767 and the count
    // agrees with the characters that follow.
    name = name.substr(0, std::numeric_limits<std::int16_t>::max());
    if (!write_value(file, static_cast<std::int16_t>(name.size())) || !write_characters(file, name))
        fatal_error("Error Writing to disk; w_name.  Disk may be full.");
}

std::int64_t w_ghead(binary_file& file, std::int32_t first, std::int32_t second,
                     std::int16_t third) {
    // Taken before the writes, so the caller gets the start of the head and can come back to it:
    // begun at 100, the ten bytes end at 110 and 100 is returned.
    const std::int64_t position = file.tell();
    if (!write_value(file, first) || !write_value(file, second) || !write_value(file, third))
        fatal_error("Error Writing to disk; w_ghead.  Disk may be full.");
    return position;
}

std::int64_t w_shead(binary_file& file, std::int16_t value) {
    // The start of the value again, not the position behind it.
    const std::int64_t position = file.tell();
    if (!write_value(file, value))
        fatal_error("Error Writing to disk; w_shead.  Disk may be full.");
    return position;
}

} // namespace qor
