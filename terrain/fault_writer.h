#pragma once

// Appends faults to a fault or breakline file as their vertices arrive, and keeps the chains, the
// counts and the statistics right:
//
//     fault_writer writer{records, header, last_fault, report};
//     writer.begin_fault(fault);
//     writer.add_vertex(point);     // any number of times
//     writer.end_fault();           // then the next fault, or
//     writer.finish();
//
// Until `finish` the file's header does not know of the new faults. The caller closes the file.

#include "terrain/fault_file.h"

#include <functional>
#include <optional>

namespace qor {

/// The writes that can fail, since each program has its own words for them.
enum class fault_write {
    first_header, ///< the file header of a new file
    fault,
    vertex,
    link,         ///< the fault before, rewritten to lead to the new one
    final_header, ///< the file header with the new counts
};

/// Ends the run with the program's message for that write.
using fault_write_failure = std::function<void(fault_write)>;

/// Whether a vertex goes into the extents and the sum of elevations.
enum class in_statistics : bool { no, yes };

/// The last fault of a closed chain leads nowhere, that of an open chain back to itself. Only the
/// fault count tells a reader where an open chain ends.
enum class chain_end { closed, open };

class fault_writer {
public:
    /// Writes the file header into `records`, which has just been created and opened.
    fault_writer(record_file& records, std::string_view project, fault_write_failure fail);

    /// Appends to the file that has `header`, behind `last_fault`: none when it has no faults.
    fault_writer(record_file& records, const fault_file_header& header,
                 const std::optional<fault_line_header>& last_fault, fault_write_failure fail);

    /// The caller gives `fault` its number, kind, description and version; the rest is set here.
    void begin_fault(fault_line_header fault);
    void add_vertex(const point3& position, in_statistics counted = in_statistics::yes,
                    const version_block& version = {});
    /// Does nothing when no fault is open. A fault that got no vertex has no first vertex.
    void end_fault();

    /// Ends the open fault and rewrites the file header.
    void finish();
    /// Rewrites the link of the last fault, if there is one. New faults end a closed chain anyway.
    void end_chain(chain_end end);

    /// With everything that was added so far counted in.
    const fault_file_header& header() const { return header_; }
    const std::optional<fault_line_header>& last_fault() const { return last_fault_; }

private:
    [[noreturn]] void give_up(fault_write what) const;
    template <class Record> void write(const Record& record, fault_write what);
    /// Sets room aside at the end of the file and returns its offset.
    file_offset reserve(file_offset size, fault_write what);

    record_file& records_;
    fault_write_failure fail_;
    fault_file_header header_;
    std::int64_t end_;
    std::optional<fault_line_header> last_fault_;
    bool fault_open_ = false;
    std::optional<fault_vertex> held_vertex_; ///< not written until its successor is known
};

} // namespace qor
