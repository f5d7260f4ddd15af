#pragma once

// The records of a project's section file, <project>.xsb. They form a tree of chains:
//
//     file head -> groups -> sections -> one record for each surface -> the points of its profile
//
// Every record knows its own offset and never moves. What is no longer linked stays in the file.

#include "terrain/geometry.h"
#include "terrain/record_file.h"

namespace qor {

/// Of a group, a section or a surface.
inline constexpr std::size_t longest_name = 30;

struct xs_file_head {
    record_frame frame;
    version_block version{record_major_version, record_minor_version};
    file_offset first_group = 0;
    spare_bytes<1> spare{};
    fixed_text<10> project;
    fixed_text<99> description;
    file_offset own_offset = 0;
};

template <class Io> constexpr void transfer(Io& io, xs_file_head& h) {
    io(h.frame, h.version, h.first_group, h.spare, h.project, h.description, h.own_offset);
}
static_assert(layout_size<xs_file_head> == 134);

inline constexpr file_offset xs_file_head_offset = layout_size<rec_header>;

struct xs_group_head {
    record_frame frame;
    version_block version;
    file_offset next = 0;
    file_offset first_section = 0;
    fixed_text<80> name;
    file_offset own_offset = 0;
};

template <class Io> constexpr void transfer(Io& io, xs_group_head& g) {
    io(g.frame, g.version, g.next, g.first_section, g.name, g.own_offset);
}
static_assert(layout_size<xs_group_head> == 108);

struct xs_section_head {
    record_frame frame;
    version_block version;
    file_offset next = 0;
    file_offset first_surface = 0;
    fixed_text<62> name;
    segment line; ///< in plan: its elevations are not stored
    spare_bytes<18> spare{};
    file_offset own_offset = 0;
};

template <class Io> constexpr void transfer(Io& io, xs_section_head& s) {
    auto& [start, end] = s.line;
    io(s.frame, s.version, s.next, s.first_surface, s.name, start.x, start.y, end.x, end.y, s.spare,
       s.own_offset);
}
static_assert(layout_size<xs_section_head> == 140);

struct xs_surface_head {
    record_frame frame;
    version_block version;
    file_offset next = 0;
    file_offset first_point = 0;
    fixed_text<31> name;
    fixed_text<49> description;
    file_offset own_offset = 0;
};

template <class Io> constexpr void transfer(Io& io, xs_surface_head& s) {
    io(s.frame, s.version, s.next, s.first_point, s.name, s.description, s.own_offset);
}
static_assert(layout_size<xs_surface_head> == 108);

struct xs_section_point {
    record_frame frame;
    file_offset next = 0;
    double station = 0;
    double elevation = 0;
    file_offset own_offset = 0;
};

template <class Io> constexpr void transfer(Io& io, xs_section_point& p) {
    io(p.frame, p.next, p.station, p.elevation, p.own_offset);
}
static_assert(layout_size<xs_section_point> == 28);

/// Whether a section can end here: from farther out, stations would be too coarse to mean anything.
inline bool is_usable_end(const point3& end) {
    constexpr double largest_coordinate = 1e12;
    return std::abs(end.x) < largest_coordinate && std::abs(end.y) < largest_coordinate;
}

} // namespace qor
