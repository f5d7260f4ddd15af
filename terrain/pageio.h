#pragma once

// The paged store: triangles and points come into memory as walks reach them and leave it, oldest
// first, when the estimate passes the budget.
//
// In update use (`write_back_switch` on) a triangle is in memory or on disk, never both, and the
// link rule holds across every edge:
//
//     both in memory   each refers to the other
//     one on disk      the one in memory has the offset and EDGE_ON_DISK; the record on disk has
//                      a pool handle and no such flag
//     both on disk     each has the other's offset and EDGE_ON_DISK
//
// The files are thus whole again only after `write_back_all`. In read-only use only the edge that
// a walk crossed is linked in memory, a triangle may be loaded twice, and nothing is written.
//
// Records are checked as they are read; one that cannot be right is an internal error.

#include "terrain/dtm.h"
#include "terrain/point_cache.h"

#include <cstdint>

namespace qor {

// Triangle records

/// Whether a record of the current .tin begins at `offset`.
bool is_triangle_offset(std::int64_t offset);

/// Checks a record of a completely written .tin: vertex numbers, twins, and links that are the
/// offsets of records. A free slot passes.
void check_triangle_record(const triangle_record& record);

/// Writes the triangle's record at the file's position.
void write_tri_record(binary_file& file, const tin_triangle& triangle);

// Loading. Each of these may page, but never the triangle it loads from or the one it returns.

/// Takes the triangle at `offset` into memory for update; null for a free slot. With `from` it
/// is the neighbour across that triangle's `edge`. `mark_free` frees its slot meanwhile.
tin_triangle* read_tri_page(file_offset offset, bool mark_free = true, tin_triangle* from = nullptr,
                            int edge = 0);

/// The read-only twin of `read_tri_page`; null also for the offset 0.
tin_triangle* peek_tri_page(file_offset offset, tin_triangle* from = nullptr, int edge = 0);

/// Loads the neighbour across an edge that leads to the disk, as `write_back_switch` demands.
tin_triangle& load_from_disk(tin_triangle& triangle, int edge);

/// The neighbour across `edge`, loaded if need be; null at the hull.
inline tin_triangle* load_neighbour(tin_triangle& triangle, int edge) {
    const tin_edge& across = triangle.edge[edge];
    return is_on_disk(across) ? &load_from_disk(triangle, edge) : across.neighbour;
}

/// Loads the first triangle of the .tin, from which walks can start.
tin_triangle& load_first_triangle();

// The triangle stack

/// Appends a triangle. When `stack` is the TIN's own, this may page, but never that triangle.
void push_tri_stk(triangle_list& stack, tin_triangle& triangle);
/// Takes the newest triangle off a stack that is not empty, without freeing it.
tin_triangle& pop_tri_stk(triangle_list& stack);
/// Frees the node and its triangle, which lets go of its vertices. Neighbours are not told.
void pop_triangle(triangle_list& stack, triangle_node& node);

// Paging out

/// Pages when the estimate is over the budget, unless paging is paused.
void check_memory();

/// Update use: writes and frees at most `maximum` unpinned triangles, oldest first, whose vertices
/// are all at least `age` numbers older than the newest point. Triangles that touch the frame go
/// only at age 0, and are then marked TRI_OUTSIDE.
void page_out_triangles(int maximum, int age);

/// Update use: writes every triangle, every point and the head. Nothing may be pinned.
void write_back_all();

/// Read-only use: `flush_triangles` when the estimate is over the budget.
void check_memory_budget(const tin_triangle* keep);
/// Read-only use: drops every triangle but the pinned ones and `keep`, by default the newest.
void flush_triangles(const tin_triangle* keep);
/// Drops every triangle, writing none, and releases the points.
void flush_all_triangles();
/// Turns the triangle's links to neighbours in memory back into offsets.
void swizzle_neighbours(tin_triangle& triangle);

} // namespace qor
