/*
 * Opens a fault file, builds an index of its faults in memory and edits records in place. The
 * index is filled by following the chain of faults, and its entries hold the positions from which
 * `read_fault` fetches full records. Header and index in `fault_store` stand for what is in the
 * file, so an edit has to bring both sides into line. Failures end the run through `fail_on`, so
 * callers get no error values to check.
 */
#include "programs/ferrow/fault_store.h"

#include "platform/memory.h"
#include "platform/process.h"
#include "terrain/data_files.h"

#include <utility>

namespace qor {

void fail_on(std::string_view path, const file_failure& failure) {
    constexpr std::string_view placeholder = "%s";
    std::string text{failure.text};
    if (const std::size_t place = text.find(placeholder); place != std::string::npos)
        text.replace(place, placeholder.size(), path);
    fatal_code(failure.code, text);
}

std::string fault_file_path() {
    return get_fname(run.surface_name, "flt.bin");
}

fault_store open_fault_store(std::string_view path, const opening_failures& failures) {
    binary_file file{path, file_mode::update};
    if (!file.is_open()) fail_on(path, failures.open);
    // Binding would write into an empty file, only to find that it has no header.
    if (file.size() == 0) fail_on(path, failures.header);

    // The path is copied, since a caller may pass a view of a temporary string that is gone soon
    // after this returns.
    fault_store store{.path = std::string{path}};
    if (!open_recfile(store.records, std::move(file))) fail_on(path, failures.bind);
    if (!read_fault_file_header(store.records, store.header)) fail_on(path, failures.header);
    return store;
}

void read_fault_index_quiet(fault_store& store) {
    mark_position(store.records);
    store.index.clear();
    const auto enter = [&store](const fault_line_header& fault) {
        store.index.push_back({fault.number, fault.description, fault.own_position});
    };
    if (!for_each_fault(store.records, store.header, enter)) fail_on(store.path, unable_to_read);
    // Corrects the count in memory only; it reaches the file when the header is next rewritten.
    store.header.fault_count = static_cast<std::int32_t>(store.index.size());
    seek_mark(store.records);
}

fault_line_header read_fault(fault_store& store, const fault_index_entry& entry,
                             const file_failure& failure) {
    fault_line_header fault;
    if (!read_fault_header(store.records, entry.position, fault)) fail_on(store.path, failure);
    return fault;
}

void read_vertices(fault_store& store, const fault_line_header& fault, const file_failure& failure,
                   const std::function<void(const point3&)>& visit) {
    if (!for_each_vertex(store.records, fault, visit)) fail_on(store.path, failure);
}

void change_in_place(fault_store& store, const std::function<void()>& change,
                     std::string_view without_keyboard) {
    const auto change_whole = [&] {
        change();
        // The change may have closed the file itself, as the removal of an emptied file does; then
        // nothing is left to flush.
        if (store.records.file.is_open() && !flush_recfile(store.records))
            fail_on(store.path, unable_to_write);
    };
    if (commit_work({}, {}, without_keyboard, change_whole)) fail_on(store.path, unable_to_write);
}

// With faults A, B and C, deleting B first links A to C and only then cuts B's link. The other way
// round, an interruption would leave a chain that ends at B and loses C. Unless the first fault is
// deleted, the header in the file keeps the old count until the last write; that does no harm, as
// the index goes by the chain when it ends early.
void delete_fault(fault_store& store, int current) {
    fault_line_header fault = read_fault(store, store.index[current], unable_to_read);
    // The last fault's own link is not to be trusted: an interrupted run may have left it open.
    const bool is_last = current + 1 == std::ssize(store.index);
    const file_offset successor = is_last ? 0 : fault.next_fault;

    // In this order the other faults can be reached after every one of the writes.
    --store.header.fault_count;
    if (current == 0) {
        store.header.first_fault = successor;
        rewrite(store, store.header, unable_to_write);
    } else {
        fault_line_header previous = read_fault(store, store.index[current - 1], unable_to_read);
        previous.next_fault = successor;
        rewrite(store, previous, unable_to_write);
    }
    fault.next_fault = 0;
    rewrite(store, fault, unable_to_write);

    const out_of_memory_message no_room{"Memory not allocated"};
    read_fault_index_quiet(store);
    rewrite(store, store.header, unable_to_write);
}

// The full record is read again because the index holds only part of it. The header is written as
// it stands in memory, so the count that was taken from the index goes into the file as well.
void store_descriptions(fault_store& store, int current) {
    constexpr file_failure not_read{error_code::reading, "Error reading file"};
    fault_line_header fault = read_fault(store, store.index[current], not_read);
    fault.description = store.index[current].description;
    rewrite(store, fault, error_writing);
    rewrite(store, store.header, error_writing);
}

} // namespace qor
