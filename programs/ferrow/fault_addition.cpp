/*
 * Adds faults to a draft beside the fault file and puts it in place at the end. The constructor
 * either starts an empty draft or checks the existing file and copies it; the caller then writes
 * through `writer()`, and one of the two commit functions completes the draft and has it take the
 * file's name. A failed write ends the run through the callback from `write_failure`.
 * `finish_torn_import` has to run before all this, since it may still need a leftover draft.
 */
#include "programs/ferrow/fault_addition.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <limits>
#include <utility>

namespace qor {
namespace {

const file_failure& failure_of(fault_write write, const addition_failures& failures) {
    switch (write) {
    case fault_write::first_header: return failures.first_header;
    case fault_write::fault: return failures.fault;
    case fault_write::vertex: return failures.vertex;
    case fault_write::final_header: return failures.final_header;
    default: return failures.other_write;
    }
}

/// A chain that leaves a truncated file would lead into the records that are appended to it.
void check_vertex_chains(fault_store& store) {
    for (const fault_index_entry& entry : store.index) {
        const fault_line_header fault = read_fault(store, entry, unable_to_read);
        read_vertices(store, fault, unable_to_read, [](const point3&) {});
    }
}

} // namespace

// `writer_` is initialised last because it is declared last: the functions that make it already
// use `draft_`, `failures_` and `records_`.
fault_addition::fault_addition(std::string_view path, const addition_failures& failures)
    : draft_{path}, failures_{failures}, writer_{file_exists(path) ? continue_in_copy()
                                                                   : begin_new_file()} {}

fault_write_failure fault_addition::write_failure() const {
    return [this](fault_write write) { fail_on(draft_.target(), failure_of(write, failures_)); };
}

fault_writer fault_addition::begin_new_file() {
    binary_file file = draft_.create();
    if (!file.is_open()) fail_on(draft_.target(), failures_.create);
    if (!open_recfile(records_, std::move(file))) fail_on(draft_.target(), failures_.bind_new);
    return {records_, run.project_name, write_failure()};
}

// The existing file is read to the end of each vertex chain before anything is copied, so one that
// cannot be read is refused with no copy made. The writer also gets the last fault, or none when
// the file has no faults.
fault_writer fault_addition::continue_in_copy() {
    fault_store store = open_fault_store(draft_.target(), failures_.existing);
    read_fault_index_quiet(store);
    std::optional<fault_line_header> last_fault;
    if (!store.index.empty())
        last_fault = read_fault(store, store.index.back(), failures_.last_fault);
    check_vertex_chains(store);

    if (!copy_file(store.records.file, draft_.path()) ||
        !open_recfile(records_, binary_file{draft_.path(), file_mode::update}))
        fail_on(draft_.target(), failures_.other_write);
    records_.header = store.records.header;
    return {records_, store.header, last_fault, write_failure()};
}

bool fault_addition::commit_renaming(std::string_view from, std::string_view to) {
    writer_.finish();
    writer_.end_chain(chain_end::closed);
    if (!records_.file.flush()) fail_on(draft_.target(), failures_.other_write);
    close_recfile(records_);
    if (!draft_.get_ready()) fail_on(draft_.target(), failures_.other_write);

    // The backup name is taken last, when the faults are in already: a folder that holds it is
    // found out before anything is renamed.
    if (directory_exists(to)) return false;
    const std::string imported = imported_text_path(to);
    const interrupt_pause undisturbed;
    if (!rename_file(from, imported)) return false;
    // A true result means failure. The text then gets its old name back, and the result of that
    // rename is dropped because the run ends here either way.
    if (commit_work({&draft_})) {
        static_cast<void>(rename_file(imported, from));
        fail_on(draft_.target(), failures_.other_write);
    }
    // Should this fail, the next run sets the text aside.
    static_cast<void>(rename_file(imported, to));
    return true;
}

void fault_addition::commit_entry(std::string_view without_keyboard) {
    writer_.finish();
    if (writer_.header().fault_count > 1) writer_.end_chain(chain_end::open);
    if (!records_.file.close() || commit_work({&draft_}, {}, without_keyboard))
        fail_on(draft_.target(), failures_.other_write);
}

std::string imported_text_path(std::string_view backup) {
    return draft_file::path_for(backup);
}

// The draft must go first: the text's waiting name is the only sign that the draft is complete,
// and a kill after renaming the text would lose that sign. No draft means that the faults are
// already in. If the first rename fails, the second is not tried.
void finish_torn_import(std::string_view fault_file, std::string_view backup) {
    const std::string imported = imported_text_path(backup);
    if (!file_exists(imported)) return;
    const std::string draft = draft_file::path_for(fault_file);
    if ((file_exists(draft) && !rename_file(draft, fault_file)) || !rename_file(imported, backup))
        fail_on(imported, {error_code::file_access, "Can not rename <%s>"});
}

// 7 gives 8, while 2147483647 gives itself, which avoids signed overflow.
std::int32_t next_fault_number(std::int32_t number) {
    return number < std::numeric_limits<std::int32_t>::max() ? number + 1 : number;
}

} // namespace qor
