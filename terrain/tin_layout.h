#pragma once

// The two files of a surface. The .tin holds a `dtm_header`, a `surface_rec` and then triangle
// records, each known by its offset; the .pnt holds the record of point n at n times its size.

#include "platform/layout.h"
#include "terrain/geometry.h"

#include <array>
#include <cstdint>

namespace qor {

inline constexpr double tin_version = 11.1;

/// The points 0 to 7 are the frame around the data; data points follow.
inline constexpr int frame_point_count = 8;
/// Point numbers are 16 bits wide in some files, and 32767 is not given out.
inline constexpr int max_point_slots = 32767;
inline constexpr int points_per_page = 50;

inline constexpr std::uint8_t PT_COINCIDENT = 0x01; ///< fell on a vertex, and is none itself

inline constexpr std::uint8_t EDGE_FIXED = 0x10;   ///< of the frame or a breakline: never swapped
inline constexpr std::uint8_t EDGE_ON_DISK = 0x20; ///< the link is the neighbour's file offset

inline constexpr std::uint8_t TRI_LOCKED = 0x20;  ///< pinned in memory
inline constexpr std::uint8_t TRI_OUTSIDE = 0x40; ///< touches the frame, or was deleted
inline constexpr std::uint8_t TRI_TRIMMED = 0x80;

/// In place of the first vertex number: the record holds no triangle.
inline constexpr std::int32_t TRI_FREE_SLOT = -2;

struct dtm_header {
    double version = tin_version;
    std::int32_t point_count = 0; ///< data points that became vertices
    rectangle extents{1e100, 1e100, -1e100, -1e100};
    double min_z = 1e100;
    double max_z = -1e100;
    std::uint8_t spare = 0;
    std::int16_t pnt_bin_switch = 0;   ///< a build reads its points from the point page file
    std::int16_t point_pages = 1;      ///< pages of 50 that hold all point numbers
    std::int16_t null_elev_switch = 0; ///< a vertex without elevation voids its triangles
    std::int16_t trimmed_flag = 0;
};

template <class Io> constexpr void transfer(Io& io, dtm_header& h) {
    io(h.version, h.point_count, h.extents, h.min_z, h.max_z, h.spare, h.pnt_bin_switch,
       h.point_pages, h.null_elev_switch, h.trimmed_flag);
}
static_assert(layout_size<dtm_header> == 69);

/// The edit window of a surface in which nothing has been edited.
inline constexpr rectangle empty_edit_window{1e20, 1e20, -1e20, -1e20};

struct surface_rec {
    fixed_text<31> description;
    std::int32_t create_time = 0;
    std::int32_t modified_time = 0;
    double elevation_sum = 0;
    std::int32_t fault_points = 0;
    std::int32_t random_points = 0;
    std::int32_t contour_points = 0;
    rectangle edit_window = empty_edit_window; ///< around what the last edit changed
    std::int32_t point_slots = 0;              ///< records in the .pnt: the next free number
    spare_bytes<28> spare{};
};

template <class Io> constexpr void transfer(Io& io, surface_rec& s) {
    io(s.description, s.create_time, s.modified_time, s.elevation_sum, s.fault_points,
       s.random_points, s.contour_points, s.edit_window, s.point_slots, s.spare);
}
static_assert(layout_size<surface_rec> == 123);

/// Vertices run counter-clockwise; edge i runs from vertex i to the next one.
struct triangle_record {
    std::array<std::int32_t, 3> vertex{};
    std::array<std::int32_t, 3> link{}; ///< the neighbour across each edge; 0 on the hull
    std::array<std::uint8_t, 3> twin{}; ///< the index of the same edge in that neighbour
    std::array<std::uint8_t, 3> edge_flags{};
    std::uint8_t flags = 0;

    /// Where the fields that are patched in place begin.
    static constexpr int link_at = sizeof vertex;
    static constexpr int edge_flags_at = link_at + sizeof link + sizeof twin;
};

template <class Io> constexpr void transfer(Io& io, triangle_record& t) {
    io(t.vertex, t.link, t.twin, t.edge_flags, t.flags);
}

inline constexpr file_offset triangle_record_size = layout_size<triangle_record>;
inline constexpr file_offset first_triangle_offset =
    layout_size<dtm_header> + layout_size<surface_rec>;
static_assert(triangle_record_size == 31 && first_triangle_offset == 192);

inline bool is_free_slot(const triangle_record& record) {
    return record.vertex[0] == TRI_FREE_SLOT;
}

/// Whether a triangle with these flags is part of the surface.
inline bool is_inside(std::uint8_t triangle_flags) {
    return (triangle_flags & (TRI_OUTSIDE | TRI_TRIMMED)) == 0;
}

template <class Number> struct stored_point {
    point3 position;
    Number number = 0;
    std::uint8_t count = 0;
    std::uint8_t flags = 0;
};

template <class Io, class Number> constexpr void transfer(Io& io, stored_point<Number>& p) {
    io(p.position, p.number, p.count, p.flags);
}

/// A point in the .pnt.
using point_record = stored_point<std::int32_t>;
/// A point in the files of the point sort, in a grid header and in the .pnt of older releases.
using short_point_record = stored_point<std::int16_t>;
static_assert(layout_size<point_record> == 30 && layout_size<short_point_record> == 28);

} // namespace qor
