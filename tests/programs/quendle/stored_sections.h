#pragma once

// A section file as it lies on disk, read from the layout and not through the program.

#include "tests/harness/sites.h"

namespace qor::test {

struct stored_station {
    int offset = 0;
    double station = 0;
    double elevation = 0;
};

struct stored_profile {
    int offset = 0;
    std::string surface;
    std::string description;
    std::vector<stored_station> points;
};

struct stored_section {
    int offset = 0;
    std::string name;
    segment line;
    std::vector<stored_profile> profiles;
};

struct stored_group {
    int offset = 0;
    std::string name;
    std::vector<stored_section> sections;
};

/// The test fails on a record of the wrong length or type, one that is not where it says, and one
/// that is linked twice.
std::vector<stored_group> read_groups(std::string_view bytes);

/// The names of the tree, as in "A[ONE(north south) TWO()] B[]".
std::string outline(std::string_view bytes);

/// The input for the group "A" with these sections, named by their numbers.
std::string section_text(const std::vector<segment>& lines);

} // namespace qor::test
