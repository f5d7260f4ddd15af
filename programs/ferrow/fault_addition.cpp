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

// The renaming goes first: it is the step that is refused when it is not allowed, and it can be
// undone. A run killed between the two then leaves the new faults out, with `from` to be renamed
// back by hand; in the other order it would leave them in, and `from` there to add them again.
// Should the file not take its place, `from` gets its name back; an older `to` is gone, as after a
// good run.
bool fault_addition::commit_renaming(std::string_view from, std::string_view to) {
    writer_.finish();
    writer_.end_chain(chain_end::closed);
    if (!records_.file.flush()) fail_on(draft_.target(), failures_.other_write);
    close_recfile(records_);
    if (!draft_.get_ready()) fail_on(draft_.target(), failures_.other_write);

    const interrupt_pause undisturbed;
    if (!rename_file(from, to)) return false;
    if (draft_.put_in_place()) return true;
    static_cast<void>(rename_file(to, from));
    fail_on(draft_.target(), failures_.other_write);
}

void fault_addition::commit_entry() {
    writer_.finish();
    if (writer_.header().fault_count > 1) writer_.end_chain(chain_end::open);
    if (!records_.file.close()) fail_on(draft_.target(), failures_.other_write);
    put_in_place();
}

void fault_addition::put_in_place() {
    if (!draft_.keep()) fail_on(draft_.target(), failures_.other_write);
}

std::int32_t next_fault_number(std::int32_t number) {
    return number < std::numeric_limits<std::int32_t>::max() ? number + 1 : number;
}

} // namespace qor
