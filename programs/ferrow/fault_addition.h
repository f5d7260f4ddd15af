#pragma once

// Adding faults to a file, all or nothing. They are written into a copy, or into a new file when
// there is none yet, which takes the file's name only when it is complete.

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

    /// Completes the file and puts it in place, together with renaming the file `from` to `to`,
    /// over a file of that name. A run that fails or is stopped does both or neither; one that is
    /// killed outright between the two leaves `from` renamed and the file as it was, never the
    /// reverse. False, with both as they were, when `from` cannot be renamed.
    [[nodiscard]] bool commit_renaming(std::string_view from, std::string_view to);
    /// Completes the file and puts it in place, for one of several entries, after the last of
    /// which the caller closes the chain. Until then it is open, unless it has only one fault.
    void commit_entry();

private:
    fault_writer begin_new_file();
    fault_writer continue_in_copy();
    fault_write_failure write_failure() const;
    void put_in_place();

    draft_file draft_;
    addition_failures failures_;
    record_file records_;
    fault_writer writer_;
};

/// The number that follows `number`. The largest that a file can hold is followed by itself.
std::int32_t next_fault_number(std::int32_t number);

} // namespace qor
