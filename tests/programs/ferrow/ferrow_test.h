#pragma once

// What the tests of ferrow share: some faults to work on, and a project in which to run it.

#include "tests/harness/faults.h"
#include "tests/harness/keys.h"
#include "tests/harness/sites.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor::test {

/// Faults 1 to `count`. Fault n is "line n", with the vertices (n, 0, 100), (n, 1, 101) and so on.
inline std::vector<disk_fault> numbered_faults(int count, int vertices = 2) {
    std::vector<disk_fault> faults;
    for (int number = 1; number <= count; ++number) {
        faults.push_back({number, "S", "line " + std::to_string(number)});
        for (int i = 0; i < vertices; ++i)
            faults.back().vertices.push_back({1.0 * number, 1.0 * i, 100.0 + i});
    }
    return faults;
}

/// Where the header of fault n of those lies, when they have two vertices each.
constexpr int fault_at(int number) {
    using namespace fault_layout;
    return fault::first_at + (number - 1) * (fault::size + 2 * vertex::size);
}

class ferrow_test : public surface_test {
public:
    run_result ferrow(int option, const run_options& options = {}) const {
        return run_program("ferrow", {"site", "north", std::to_string(option)}, options);
    }
    run_result ferrow(int option, const std::string& typed) const {
        return ferrow(option, run_options{.keys = typed});
    }

    void store(const std::vector<disk_fault>& faults) const {
        write("northflt.bin", fault_file_bytes(faults));
    }
    disk_fault_file stored(std::string_view name = "northflt.bin") const {
        return read_fault_file(read(name));
    }
};

} // namespace qor::test
