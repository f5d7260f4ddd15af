#pragma once

// A section file as it lies on disk, read from the layout and not through the program.

#include "tests/harness/record_layout.h"
#include "tests/harness/sites.h"

namespace qor::test {

/// Where the records lie, and each field from the start of its record. Every record but a point
/// begins with the frame of a record file, and every one ends with its own position; `next` leads
/// to the following one of its kind and `first` to the first of the kind beneath it.
namespace section_layout {

using record_layout::fields;

struct header {
    static constexpr int at = record_layout::start::size;
    static constexpr int size = 134;
    static constexpr int first = fields;
};

struct group {
    static constexpr int size = 108;
    static constexpr int next = fields;
    static constexpr int first = fields + 4;
    static constexpr int name = fields + 8;
};

struct section {
    static constexpr int size = 140;
    static constexpr int next = fields;
    static constexpr int first = fields + 4;
    static constexpr int name = fields + 8;
    static constexpr int line = name + 62; ///< from x and y, then to x and y
};

struct profile {
    static constexpr int size = 108;
    static constexpr int next = fields;
    static constexpr int first = fields + 4;
    static constexpr int surface = fields + 8;
    static constexpr int description = surface + 31;
};

/// A point of a profile.
struct point {
    static constexpr int size = 28;
    static constexpr int next = 4;
    static constexpr int station = 8;
    static constexpr int elevation = 16;
    static constexpr int own_position = size - 4;
};

} // namespace section_layout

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
