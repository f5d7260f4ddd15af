#pragma once

// Where the fields of a surface's two files lie, written from their layout, for tests that read
// the files or damage them by hand. Each field is counted from the start of its record.

namespace qor::test::tin_layout {

/// The head of the .tin: a header, then from `surface` on the surface record.
struct head {
    static constexpr int version = 0;
    static constexpr int point_count = 8;
    static constexpr int extents = 12; ///< the least x and y, then the greatest
    static constexpr int min_z = extents + 32;
    static constexpr int max_z = min_z + 8;
    /// Pages of `points_per_page` that hold all point numbers, behind a spare byte and a switch.
    static constexpr int point_pages = max_z + 8 + 3;
    static constexpr int null_elevation_switch = point_pages + 2;
    static constexpr int trimmed = null_elevation_switch + 2;

    /// The surface record; the triangles begin here in a file of release 10.
    static constexpr int surface = trimmed + 2;
    static constexpr int description = surface;
    static constexpr int create_time = description + 31;
    static constexpr int modified_time = create_time + 4;
    static constexpr int elevation_sum = modified_time + 4;
    static constexpr int fault_points = elevation_sum + 8;
    static constexpr int random_points = fault_points + 4;
    static constexpr int contour_points = random_points + 4;
    static constexpr int edit_window = contour_points + 4; ///< as the extents
    static constexpr int point_slots = edit_window + 32;

    /// Where the first triangle lies, behind 28 spare bytes.
    static constexpr int size = point_slots + 4 + 28;
};
static_assert(head::surface == 69 && head::size == 192);

struct triangle {
    static constexpr int vertex = 0;      ///< three point numbers of 32 bits, counter-clockwise
    static constexpr int link = 12;       ///< three offsets of the neighbours, 0 on the hull
    static constexpr int twin = 24;       ///< three bytes: the same edge's index in the neighbour
    static constexpr int edge_flags = 27; ///< three bytes
    static constexpr int flags = 30;
    static constexpr int size = 31;
};

struct point {
    static constexpr int position = 0; ///< three doubles
    static constexpr int number = 24;
    static constexpr int count = 28;
    static constexpr int flags = 29;
    static constexpr int size = 30;
};

inline constexpr int points_per_page = 50;

/// The points 0 to 7 are the frame around the data; data points follow.
inline constexpr int frame_points = 8;

/// In place of the first vertex number: the record holds no triangle.
inline constexpr int free_slot = -2;

inline constexpr int coincident_bit = 0x01; ///< of a point
inline constexpr int fixed_bit = 0x10;      ///< of an edge
inline constexpr int on_disk_bit = 0x20;    ///< of an edge: its link is an offset
inline constexpr int locked_bit = 0x20;     ///< of a triangle: held in memory, never on disk
inline constexpr int outside_bit = 0x40;    ///< of a triangle
inline constexpr int trimmed_bit = 0x80;    ///< of a triangle

} // namespace qor::test::tin_layout
