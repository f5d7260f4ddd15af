#pragma once

// Every mode of every program, and one site on which they all succeed.

#include "tests/harness/sites.h"

#include <ostream>
#include <string>
#include <vector>

namespace qor::test {

struct sweep_job {
    std::string name;
    std::string command; ///< the program and its arguments, parted by blanks
    std::string inputs;  ///< the names of the files that it reads, likewise
    std::string keys;
    void (*options)(project_defaults&) = [](project_defaults&) {};
    std::string without; ///< the files of the site that are not there yet
};

inline std::ostream& operator<<(std::ostream& stream, const sweep_job& job) {
    return stream << job.name;
}

std::vector<sweep_job> sweep_jobs();

/// The words of a text, parted by blanks.
std::vector<std::string> words_of(const std::string& text);

/// Has the surface "north", with faults, a trim, a grid, sections and contours, and the plain
/// surface "south"; the texts that ask for more; and on drive D a project of the previous release.
class whole_site_test : public surface_test {
public:
    void SetUp() override;

    /// Makes the site the one that `job` starts from: its options, and without the files that it
    /// makes.
    void prepare(const sweep_job& job) const;

private:
    void write_inputs() const;
    void write_old_project() const;
};

} // namespace qor::test
