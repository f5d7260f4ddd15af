#pragma once

// Adding faults to a file, all or nothing. They are written into a copy, or into a new file when
// there is none yet, BASE.bin$new, which takes the file's name only when it is complete.
//
// An import from a text then renames, with no signal let through in between:
//
//     the text to BASE.bak$new    the name that says it is imported, once the draft is complete
//     BASE.bin$new to BASE.bin    the faults are in
//     BASE.bak$new to BASE.bak    the text is set aside, over an older one
//
// So the older backup is replaced only once its successor's faults are in the file. A run killed
// between two of them leaves BASE.bak$new, which only this commit makes, and the next run goes on
// from there (`finish_torn_import`): a draft beside it is the complete one, and is put in place;
// then the text takes its backup name.

#include "platform/draft_file.h"
#include "programs/ferrow/fault_store.h"
#include "terrain/fault_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

struct addition_failures {
    opening_failures existing;
    file_failure last_fault = unable_to_read;
    file_failure create = unable_to_open;
    file_failure bind_new = unable_to_initialize;
    file_failure first_header = unable_to_write;
    file_failure fault = unable_to_write;
    file_failure vertex = unable_to_write;
    file_failure final_header = unable_to_write;
    file_failure other_write = unable_to_write;
};

class fault_addition {
public:
    /// A file in which a fault cannot be read to its end is refused.
    fault_addition(std::string_view path, const addition_failures& failures);
    // The writer refers to `records_`, and its failure report to this object.
    fault_addition(const fault_addition&) = delete;
    fault_addition& operator=(const fault_addition&) = delete;

    fault_writer& writer() { return writer_; }

    /// Completes the file and puts it in place, together with renaming the text `from` to its
    /// backup `to`, over a file of that name, and declares the run's work saved. A run that fails
    /// or is stopped does both or neither, and one that is killed between them leaves what the
    /// next run completes. False, with both as they were, when `from` cannot be renamed.
    [[nodiscard]] bool commit_renaming(std::string_view from, std::string_view to);
    /// Completes the file and puts it in place, for one of several entries, after the last of
    /// which the caller closes the chain. Until then it is open, unless it has only one fault.
    /// The run's work is saved from then on; see `declare_work_saved` for `without_keyboard`.
    void commit_entry(std::string_view without_keyboard);

private:
    fault_writer begin_new_file();
    fault_writer continue_in_copy();
    fault_write_failure write_failure() const;

    draft_file draft_;
    addition_failures failures_;
    record_file records_;
    fault_writer writer_;
};

/// Where the imported text waits for its backup name `backup`.
std::string imported_text_path(std::string_view backup);

/// Completes the import into `fault_file` that a kill cut short, by the rule above. Call it before
/// any draft of that file is made. A rename that fails ends the run.
void finish_torn_import(std::string_view fault_file, std::string_view backup);

/// The number that follows `number`. The largest that a file can hold is followed by itself.
std::int32_t next_fault_number(std::int32_t number);

} // namespace qor
