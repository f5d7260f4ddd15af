#pragma once

// An open fault file with the index of its faults. Each job has its own words for what can go
// wrong with the file, and hands them in.

#include "terrain/fault_file.h"
#include "terrain/run.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// How a run ends when a step fails. A "%s" in the text stands for the file's path.
struct file_failure {
    error_code code;
    std::string_view text;
};

// The failures that several jobs put into the same words.
inline constexpr file_failure unable_to_open{error_code::not_found, "Unable to open <%s> file"};
inline constexpr file_failure unable_to_initialize{error_code::writing,
                                                   "Unable to initialize <%s> file"};
inline constexpr file_failure unable_to_read{error_code::reading, "Unable to read <%s> file"};
inline constexpr file_failure unable_to_write{error_code::writing, "Unable to write <%s> file"};
inline constexpr file_failure no_entity_file{error_code::not_found, "Unable to open entity file"};
inline constexpr file_failure bad_entity_file{error_code::writing,
                                              "Unable to initiale entity file"};
inline constexpr file_failure bad_general_header{error_code::file_access,
                                                 "Error in reading general header"};
inline constexpr file_failure new_file_not_bound{error_code::writing, "Unable to initialize file"};
inline constexpr file_failure error_writing{error_code::writing, "Error writing file"};

[[noreturn]] void fail_on(std::string_view path, const file_failure& failure);

struct opening_failures {
    file_failure open;
    file_failure bind;
    file_failure header;
};

struct fault_index_entry {
    std::int32_t number = 0;
    fixed_text<32> description;
    file_offset position = 0;
};

/// One entry for each fault, in the order of their chain.
using fault_index = std::vector<fault_index_entry>;

struct fault_store {
    std::string path;
    record_file records;
    fault_file_header header;
    fault_index index;
};

/// The surface's flt.bin.
std::string fault_file_path();

/// Opens the file for update and reads its header. The index is still empty.
fault_store open_fault_store(std::string_view path, const opening_failures& failures);

/// Fills the index. When the chain ends before the fault count is reached, the chain is right.
void read_fault_index_quiet(fault_store& store);

fault_line_header read_fault(fault_store& store, const fault_index_entry& entry,
                             const file_failure& failure);
void read_vertices(fault_store& store, const fault_line_header& fault, const file_failure& failure,
                   const std::function<void(const point3&)>& visit);

/// Rewrites a record in its place and sends it to the disk at once, so that an edit the user has
/// seen survives Ctrl-C, and edits arrive in the order in which they were made.
template <class Record>
void rewrite(fault_store& store, const Record& record, const file_failure& failure) {
    if (!write_record_at(store.records, record.own_position, record) || !store.records.file.flush())
        fail_on(store.path, failure);
}

/// Makes a change in the file itself, where it is kept at once, as the run's commit
/// (`commit_work`): the file's head and all that was written reach the disk, and no signal comes
/// between the change and the declaration that the run has saved its work, so that whatever ends
/// the run afterwards ends it as saved, with `without_keyboard` shown when a question then finds no
/// key.
void change_in_place(fault_store& store, const std::function<void()>& change,
                     std::string_view without_keyboard);

/// Unlinks the fault of index entry `current`. Its records and its share of the statistics stay.
void delete_fault(fault_store& store, int current);

/// Stores the header's description and that of index entry `current`.
void store_descriptions(fault_store& store, int current);

} // namespace qor
