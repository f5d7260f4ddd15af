#pragma once

// The records of a surface's fault file (flt.bin) and breakline file (brk.bin). The file header
// leads to a chain of faults, and each fault to a chain of vertices. Every record knows its own
// position, and a deleted fault stays in the file, unlinked.

#include "terrain/geometry.h"
#include "terrain/record_file.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace qor {

/// A standard fault brings its own points and elevations; a proximity fault joins the points of
/// the surface that are nearest to its vertices.
inline constexpr std::string_view standard_fault = "S";
inline constexpr std::string_view proximity_fault = "P";

struct fault_file_header {
    record_frame frame;
    version_block version;
    file_offset first_fault = 0;
    std::int32_t fault_count = 0;
    std::int32_t vertex_count = 0; ///< ever written: deleting a fault does not lower it
    fixed_text<10> project;
    fixed_text<82> description;
    point3 max{-1e21, -1e21, -1e21}; ///< of the counted vertices
    point3 min{1e21, 1e21, 1e21};
    double z_sum = 0;
    spare_bytes<16> spare{};
    file_offset own_position = 0;
};

template <class Io> constexpr void transfer(Io& io, fault_file_header& h) {
    io(h.frame, h.version, h.first_fault, h.fault_count, h.vertex_count, h.project, h.description,
       h.max, h.min, h.z_sum, h.spare, h.own_position);
}
static_assert(layout_size<fault_file_header> == 196);

struct fault_line_header {
    record_frame frame;
    version_block version;
    file_offset first_vertex = 0;
    file_offset next_fault = 0;
    std::int32_t number = 0;
    fixed_text<2> kind;
    fixed_text<32> description;
    spare_bytes<2> spare{};
    file_offset own_position = 0;
};

template <class Io> constexpr void transfer(Io& io, fault_line_header& h) {
    io(h.frame, h.version, h.first_vertex, h.next_fault, h.number, h.kind, h.description, h.spare,
       h.own_position);
}
static_assert(layout_size<fault_line_header> == 68);

struct fault_vertex {
    record_frame frame;
    version_block version;
    file_offset next_vertex = 0;
    point3 position;
    spare_bytes<8> spare{};
    file_offset own_position = 0;
};

template <class Io> constexpr void transfer(Io& io, fault_vertex& v) {
    io(v.frame, v.version, v.next_vertex, v.position, v.spare, v.own_position);
}
static_assert(layout_size<fault_vertex> == 56);

inline constexpr file_offset fault_file_header_offset = layout_size<rec_header>;
inline constexpr file_offset fault_header_size = layout_size<fault_line_header>;
inline constexpr file_offset fault_vertex_size = layout_size<fault_vertex>;

void init_fault_file_header(fault_file_header& header);
void init_fault_line_header(fault_line_header& header);
void init_fault_vertex(fault_vertex& vertex);

/// The header of a new file without faults, created now.
fault_file_header new_fault_file_header(std::string_view project);

/// Takes a vertex into the header's extents and sum of elevations.
void count_in_statistics(fault_file_header& header, const point3& vertex);

bool is_proximity(const fault_line_header& fault);

// Each of these is false for a record that cannot be read or cannot be right: one that is not
// where it says it is, a count for which the file has no room, a coordinate that is no number.

[[nodiscard]] bool read_fault_file_header(record_file& records, fault_file_header& header);
[[nodiscard]] bool read_fault_header(record_file& records, file_offset offset,
                                     fault_line_header& fault);

/// Visits the faults in order, up to the fault count or the end of their chain. False also when
/// the chain comes back to a fault before that. The visitor may move the file's position.
[[nodiscard]] bool for_each_fault(record_file& records, const fault_file_header& header,
                                  const std::function<void(const fault_line_header&)>& visit);

/// Visits the vertices of a fault in order. False also when their chain does not end.
[[nodiscard]] bool for_each_vertex(record_file& records, const fault_line_header& fault,
                                   const std::function<void(const point3&)>& visit);

} // namespace qor
