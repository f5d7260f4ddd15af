/*
 * Appends faults and their vertices at the end of a file while keeping the links between them
 * right. `reserve` hands out offsets before anything is written there, which lets a record be
 * written with the position of its successor. One vertex is held back for that reason, and the
 * file header changes only in memory until `finish` writes it.
 */
#include "terrain/fault_writer.h"

#include "platform/process.h"

#include <cmath>
#include <limits>
#include <utility>

namespace qor {

void fault_writer::give_up(fault_write what) const {
    fail_(what);
    // Reached only if the handler returns, which a `[[noreturn]]` function must not do.
    internal_error();
}

template <class Record> void fault_writer::write(const Record& record, fault_write what) {
    if (!write_record_at(records_, record.own_position, record)) give_up(what);
}

file_offset fault_writer::reserve(file_offset size, fault_write what) {
    // The end is kept in 64 bits, so the sum can be tested before it is narrowed. With the end at
    // 1000, a vertex gets offset 1000 and the end moves to 1056.
    if (end_ + size > std::numeric_limits<file_offset>::max()) give_up(what);
    return static_cast<file_offset>(std::exchange(end_, end_ + size));
}

fault_writer::fault_writer(record_file& records, std::string_view project, fault_write_failure fail)
    : records_{records}, fail_{std::move(fail)}, header_{new_fault_file_header(project)},
      end_{fault_file_header_offset + layout_size<fault_file_header>} {
    write(header_, fault_write::first_header);
}

fault_writer::fault_writer(record_file& records, const fault_file_header& header,
                           const std::optional<fault_line_header>& last_fault,
                           fault_write_failure fail)
    : records_{records}, fail_{std::move(fail)}, header_{header}, end_{records.file.size()},
      last_fault_{last_fault} {}

void fault_writer::begin_fault(fault_line_header fault) {
    end_fault();
    fault.own_position = reserve(fault_header_size, fault_write::fault);
    // A forecast that holds because the next room reserved is the first vertex's: a fault at 1000
    // takes 68 bytes, so its vertex lands at 1068. `end_fault` takes it back if none comes.
    fault.first_vertex = fault.own_position + fault_header_size;
    fault.next_fault = 0;
    write(fault, fault_write::fault);

    if (last_fault_) {
        // The new fault is already written, so this link never leads to an unwritten record. It
        // also replaces the self-link of an open chain.
        last_fault_->next_fault = fault.own_position;
        write(*last_fault_, fault_write::link);
    } else {
        header_.first_fault = fault.own_position;
    }
    last_fault_ = fault;
    fault_open_ = true;
    ++header_.fault_count;
}

void fault_writer::add_vertex(const point3& position, in_statistics counted,
                              const version_block& version) {
    if (!fault_open_) internal_error();
    const file_offset offset = reserve(fault_vertex_size, fault_write::vertex);
    if (held_vertex_) {
        held_vertex_->next_vertex = offset;
        write(*held_vertex_, fault_write::vertex);
    }
    // Its next link stays 0 unless another vertex follows, so the last one ends the chain.
    held_vertex_ = fault_vertex{.version = version, .position = position, .own_position = offset};

    ++header_.vertex_count;
    if (counted == in_statistics::yes) count_in_statistics(header_, position);
}

void fault_writer::end_fault() {
    if (!std::exchange(fault_open_, false)) return;
    if (held_vertex_) {
        write(*held_vertex_, fault_write::vertex);
        // Without the reset, the next fault's first vertex would be linked to this fault's chain.
        held_vertex_.reset();
    } else {
        last_fault_->first_vertex = 0;
        write(*last_fault_, fault_write::fault);
    }
}

void fault_writer::finish() {
    end_fault();
    // No reader would accept the file with a sum that has overflowed.
    if (!std::isfinite(header_.z_sum)) give_up(fault_write::final_header);
    write(header_, fault_write::final_header);
}

void fault_writer::end_chain(chain_end end) {
    if (!last_fault_) return;
    // For a last fault at 1000, an open chain stores 1000 and a closed one 0.
    last_fault_->next_fault = end == chain_end::open ? last_fault_->own_position : 0;
    write(*last_fault_, fault_write::link);
}

} // namespace qor
