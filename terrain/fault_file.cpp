/*
 * Makes blank fault records, and reads them back with checks against damaged files. Both walks go
 * through `read_in_place`, which accepts a record only at the offset it names as its own, and hand
 * what they read to a visitor. They return false at the first bad record, by which time the
 * visitor has already seen the ones before it.
 */
#include "terrain/fault_file.h"

#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace qor {
namespace {

template <class Record> Record blank_record() {
    return {.frame = {.length = layout_size<Record>}};
}

template <class Record>
bool read_in_place(record_file& records, file_offset offset, Record& record) {
    // Offset 0 stands for "no record" in the links, so it is refused before reading. The position
    // can be compared only after the read has filled the record.
    return offset != 0 && read_record_at(records, offset, record) && record.own_position == offset;
}

// An upper bound, not an exact count: with 56-byte vertices a file of 5600 bytes may claim 100 of
// them, but not 101. The 64-bit count keeps the product from overflowing.
bool has_room_for(const record_file& records, std::int64_t count, file_offset record_size) {
    return count >= 0 && count * record_size <= records.file.size();
}

} // namespace

void init_fault_file_header(fault_file_header& header) {
    header = blank_record<fault_file_header>();
}

void init_fault_line_header(fault_line_header& header) {
    header = blank_record<fault_line_header>();
}

void init_fault_vertex(fault_vertex& vertex) {
    vertex = blank_record<fault_vertex>();
}

fault_file_header new_fault_file_header(std::string_view project) {
    fault_file_header header;
    init_fault_file_header(header);
    init_rec_header(header.version);
    header.project = project;
    header.own_position = fault_file_header_offset;
    // Set although there is no fault yet, so a reader must go by the fault count; `for_each_fault`
    // stops at a count of 0 without reading there.
    header.first_fault = header.own_position + header.frame.length;
    return header;
}

void count_in_statistics(fault_file_header& header, const point3& vertex) {
    // The extents start out inverted, at 1e21 and -1e21, so the first vertex becomes both minimum
    // and maximum.
    point3& min = header.min;
    point3& max = header.max;
    min = {std::min(min.x, vertex.x), std::min(min.y, vertex.y), std::min(min.z, vertex.z)};
    max = {std::max(max.x, vertex.x), std::max(max.y, vertex.y), std::max(max.z, vertex.z)};
    header.z_sum += vertex.z;
}

bool is_proximity(const fault_line_header& fault) {
    return upper_case(fault.kind.str()).starts_with(proximity_fault);
}

bool read_fault_file_header(record_file& records, fault_file_header& header) {
    return read_in_place(records, fault_file_header_offset, header) &&
           has_room_for(records, header.fault_count, fault_header_size) &&
           has_room_for(records, header.vertex_count, fault_vertex_size) && is_finite(header.min) &&
           is_finite(header.max) && std::isfinite(header.z_sum);
}

bool read_fault_header(record_file& records, file_offset offset, fault_line_header& fault) {
    return read_in_place(records, offset, fault);
}

bool for_each_fault(record_file& records, const fault_file_header& header,
                    const std::function<void(const fault_line_header&)>& visit) {
    std::unordered_set<file_offset> visited;
    file_offset offset = header.first_fault;
    // The count is tested before the link is followed, so a last fault that links to itself does
    // no harm. With a count of 3, a chain that returns to its first fault after two fails on the
    // insert.
    while (offset != 0 && std::ssize(visited) < header.fault_count) {
        fault_line_header fault;
        if (!visited.insert(offset).second || !read_fault_header(records, offset, fault))
            return false;
        visit(fault);
        offset = fault.next_fault;
    }
    return true;
}

bool for_each_vertex(record_file& records, const fault_line_header& fault,
                     const std::function<void(const point3&)>& visit) {
    chain_guard chain{records, fault_vertex_size};
    // Declared outside the loop because the loop's step still needs its link after the body. A
    // fault whose first link is 0 gives true without a visit.
    fault_vertex vertex;
    for (file_offset offset = fault.first_vertex; offset != 0; offset = vertex.next_vertex) {
        if (!chain.step() || !read_in_place(records, offset, vertex) || !is_finite(vertex.position))
            return false;
        visit(vertex.position);
    }
    return true;
}

} // namespace qor
