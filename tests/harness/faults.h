#pragma once

// A fault or breakline file (flt.bin, brk.bin) as it lies on disk, written and read from the layout
// and not through the library.

#include "terrain/geometry.h"
#include "tests/harness/record_layout.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

/// Where the records lie, and each field from the start of its record, for tests that look into a
/// file or damage it by hand. Every record begins with the frame of a record file and ends with its
/// own position.
namespace fault_layout {

using namespace record_layout;

struct header {
    static constexpr int at = start::size;
    static constexpr int size = 196;
    static constexpr int first_fault = fields;
    static constexpr int fault_count = fields + 4;
    static constexpr int vertex_count = fields + 8;
    static constexpr int project = fields + 12;
    static constexpr int description = project + 10;
    static constexpr int max = description + 82;
    static constexpr int min = max + 24;
    static constexpr int z_sum = min + 24;
};

struct fault {
    static constexpr int first_at =
        header::at + header::size; ///< where a new file has its first one
    static constexpr int size = 68;
    static constexpr int first_vertex = fields;
    static constexpr int next_fault = fields + 4;
    static constexpr int number = fields + 8;
    static constexpr int kind = fields + 12;
    static constexpr int description = kind + 2;
    static constexpr int own_position = size - 4;
};

struct vertex {
    static constexpr int size = 56;
    static constexpr int next_vertex = fields;
    static constexpr int position = fields + 4;
    static constexpr int own_position = size - 4;
};

static_assert(header::z_sum + 8 + 16 + 4 == header::size);
static_assert(fault::description + 32 + 2 + 4 == fault::size);
static_assert(vertex::position + 24 + 8 + 4 == vertex::size);

} // namespace fault_layout

struct disk_fault {
    int number = 0;
    std::string kind; ///< "S" or "P"
    std::string description;
    std::vector<point3> vertices;
};
bool operator==(const disk_fault& a, const disk_fault& b);
std::ostream& operator<<(std::ostream& stream, const disk_fault& fault);

struct disk_fault_file {
    int first_fault = 0;
    int fault_count = 0;
    int vertex_count = 0; ///< those of deleted faults too
    std::string project;
    std::string description;
    point3 max;
    point3 min;
    double z_sum = 0;
    std::vector<disk_fault> faults; ///< in the order of their chain
};

/// A file of the project "site". Its extents and sum of elevations are those of the "S" faults.
std::string fault_file_bytes(const std::vector<disk_fault>& faults);

/// The test fails on any broken invariant: a frame, a version, a record that is not where it says,
/// a chain that does not end, a count that does not fit.
disk_fault_file read_fault_file(std::string_view bytes);

} // namespace qor::test
