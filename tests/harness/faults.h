#pragma once

// A fault or breakline file (flt.bin, brk.bin) as it lies on disk, written and read from the layout
// and not through the library.

#include "terrain/geometry.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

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
