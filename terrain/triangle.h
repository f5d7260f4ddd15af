#pragma once

// Points and triangles in memory, and the pins that keep them there.
//
// Any routine that may page can free every triangle and point that is not pinned. A plain
// reference is therefore good only until the next such call; a pin is good for as long as it lives.

#include "terrain/geometry.h"
#include "terrain/list.h"
#include "terrain/tin_layout.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qor {

struct tin_point : point3 {
    int number = 0;
    int count = 0; ///< the triangles in memory that use it, and its pins
    std::uint8_t flags = 0;
};

inline bool is_frame_point(const tin_point& point) {
    return point.number < frame_point_count;
}

struct tin_triangle;

/// One side of a triangle. On the hull it has neither `neighbour` nor `offset`.
struct tin_edge {
    tin_triangle* neighbour = nullptr; ///< when it is in memory
    file_offset offset = 0;            ///< the neighbour's record, with EDGE_ON_DISK
    std::uint8_t twin = 0;             ///< the index of this edge in the neighbour
    std::uint8_t flags = 0;
};

inline bool is_on_disk(const tin_edge& edge) {
    return (edge.flags & EDGE_ON_DISK) != 0;
}

inline bool is_fixed(const tin_edge& edge) {
    return (edge.flags & EDGE_FIXED) != 0;
}

inline bool is_hull(const tin_edge& edge) {
    return !edge.neighbour && !is_on_disk(edge);
}

struct triangle_node {
    tin_triangle* data = nullptr;
    triangle_node* next = nullptr; ///< the next newer one
    triangle_node* prev = nullptr;
};

/// Triangles in the order in which they were pushed.
using triangle_list = counted_list<triangle_node>;

/// Vertices run counter-clockwise; edge i runs from vertex i to vertex `after(i)`.
struct tin_triangle {
    std::array<tin_point*, 3> vertex{};
    std::array<tin_edge, 3> edge{};
    triangle_node* node = nullptr; ///< its place in the stack of the triangles in memory
    file_offset offset = 0;        ///< its own record; 0 when it was never written
    int pins = 0;                  ///< TRI_LOCKED is set while there are any
    std::uint8_t flags = 0;
};

/// The neighbouring indexes of a vertex or an edge.
constexpr int after(int index) {
    return index == 2 ? 0 : index + 1;
}

constexpr int before(int index) {
    return index == 0 ? 2 : index - 1;
}

inline segment edge_segment(const tin_triangle& triangle, int edge) {
    return {*triangle.vertex[edge], *triangle.vertex[after(edge)]};
}

/// Whether it is part of the surface: neither outside nor trimmed.
inline bool is_inside(const tin_triangle& triangle) {
    return is_inside(triangle.flags);
}

inline bool touches_frame(const tin_triangle& triangle) {
    return is_frame_point(*triangle.vertex[0]) || is_frame_point(*triangle.vertex[1]) ||
           is_frame_point(*triangle.vertex[2]);
}

/// The marks with which a trim or a delete took it out of the surface. The outside mark of a
/// triangle that touches the frame is owed to the frame, and is not among them.
inline std::uint8_t removal_marks(const tin_triangle& triangle) {
    if (is_inside(triangle.flags)) return 0;
    const auto marks = static_cast<std::uint8_t>(triangle.flags & TRI_TRIMMED);
    if (touches_frame(triangle)) return marks;
    return static_cast<std::uint8_t>(marks | (triangle.flags & TRI_OUTSIDE));
}

/// Whether it is part of the surface: inside, and clear of the frame, whose triangles are marked
/// outside only when they are written.
inline bool is_surface(const tin_triangle& triangle) {
    return is_inside(triangle) && !touches_frame(triangle);
}

/// Whether the edge between two neighbours is where what a trim or a delete took out meets the
/// surface, the frame, or what was taken out another way. No swap crosses it, as none crosses a
/// fixed edge, so that an edit moves no part of either side, and an undone trim brings back no
/// more than it took; the file marks it by the flags of the two triangles alone.
inline bool is_border(const tin_triangle& a, const tin_triangle& b) {
    if (is_inside(static_cast<std::uint8_t>(a.flags | b.flags))) return false;
    return removal_marks(a) != removal_marks(b);
}

/// In read-only use a triangle can be in memory twice, so compare with this, never by address.
inline bool same_triangle(const tin_triangle& a, const tin_triangle& b) {
    return &a == &b || (a.offset != 0 && a.offset == b.offset);
}

/// Whether `triangle` lies across `edge`, be the link in memory or on disk.
inline bool leads_to(const tin_edge& edge, const tin_triangle& triangle) {
    if (edge.neighbour) return same_triangle(*edge.neighbour, triangle);
    return is_on_disk(edge) && edge.offset == triangle.offset;
}

/// Each changes one side of an edge; the twin and the fixed mark stay.
inline void link_in_memory(tin_edge& edge, tin_triangle& neighbour) {
    edge = {&neighbour, 0, edge.twin, static_cast<std::uint8_t>(edge.flags & EDGE_FIXED)};
}

inline void link_on_disk(tin_edge& edge, file_offset neighbour) {
    edge = {nullptr, neighbour, edge.twin, static_cast<std::uint8_t>(edge.flags | EDGE_ON_DISK)};
}

namespace detail {

inline void take_pin(tin_point& point) {
    ++point.count;
}

inline void drop_pin(tin_point& point) {
    --point.count;
}

inline void take_pin(tin_triangle& triangle) {
    ++triangle.pins;
    triangle.flags |= TRI_LOCKED;
}

inline void drop_pin(tin_triangle& triangle) {
    if (--triangle.pins == 0) triangle.flags &= static_cast<std::uint8_t>(~TRI_LOCKED);
}

} // namespace detail

/// A pointer that keeps what it points to in memory. Pins are counted, so they may overlap in any
/// order and each leaves things as it found them. A pinned triangle keeps its vertices too.
/// Editing deletes triangles whether or not they are pinned: hold only points across an insertion,
/// and nothing across `free_dtm`.
template <class Record> class pin {
public:
    pin() = default;
    explicit pin(Record& record) : pin{&record} {}
    explicit pin(Record* record) : record_{record} {
        if (record_) detail::take_pin(*record_);
    }
    pin(const pin& other) : pin{other.record_} {}
    ~pin() {
        if (record_) detail::drop_pin(*record_);
    }

    pin& operator=(pin other) {
        std::swap(record_, other.record_);
        return *this;
    }
    pin& operator=(Record* record) {
        *this = pin{record};
        return *this;
    }

    Record* get() const { return record_; }
    Record& operator*() const { return *record_; }
    Record* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    Record* record_ = nullptr;
};

using triangle_pin = pin<tin_triangle>;
using point_pin = pin<tin_point>;

} // namespace qor
