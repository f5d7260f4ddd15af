/*
 * Carries triangles between the .tin file and memory and keeps their links to each other right
 * while they move. A load reads and checks a record, builds the triangle with its vertices from
 * the neighbour it was reached from or from the point cache, joins its edges, and pushes it on
 * `dtm.triangle_stack`, where the push may in turn page others out. In update use a departure
 * writes the record and corrects the neighbours' links before the memory is freed; in read-only
 * use triangles are just dropped. Each triangle counts its vertices, and `release_points` frees
 * the points that no triangle counts any more.
 */
#include "terrain/pageio.h"

#include "platform/memory.h"
#include "terrain/run.h"

#include <algorithm>
#include <limits>

namespace qor {
namespace {

// What a record and its list node count against the budget.
constexpr int bytes_per_point = 45;
constexpr int bytes_per_triangle = 51;

// An estimate from the two counters, not a measurement: 1000 points and 2000 triangles make 45000
// + 102000 = 147000. A total equal to the budget is still within it.
bool over_budget() {
    return bytes_per_point * dtm.points_in_memory + bytes_per_triangle * dtm.triangle_stack.count >
           run.memory_budget;
}

std::int32_t memory_reference(const tin_triangle& triangle) {
    return static_cast<std::int32_t>(handle_of(&triangle));
}

// The record of the neighbour across an edge that leads to the disk

std::int64_t link_position(const tin_edge& edge) {
    return edge.offset + triangle_record::link_at + edge.twin * std::int64_t{sizeof(file_offset)};
}

/// Rewrites only the link and the flags with which that record points back across `edge`.
void patch_neighbour(const tin_edge& edge, std::int32_t link, std::uint8_t whereabouts) {
    // EDGE_FIXED comes from this side's copy of the edge, so the other record need not be read
    // first. A `whereabouts` of 0 clears EDGE_ON_DISK there, which turns the link into a handle.
    const auto flags = static_cast<std::uint8_t>((edge.flags & EDGE_FIXED) | whereabouts);
    const std::int64_t flags_position = edge.offset + triangle_record::edge_flags_at + edge.twin;
    if (!write_value_at(dtm.tin_file, link_position(edge), link))
        fatal_error(whereabouts == EDGE_ON_DISK ? "Writing Page File" : "Writing to page file");
    if (!write_value_at(dtm.tin_file, flags_position, flags)) fatal_error("Writing Page File");
}

// A failed read counts as not pointing back.
bool neighbour_points_back(const tin_edge& edge, file_offset offset) {
    file_offset link = 0;
    return read_value_at(dtm.tin_file, link_position(edge), link) && link == offset;
}

// Loading

triangle_record read_triangle_record(file_offset offset) {
    triangle_record record;
    if (!is_triangle_offset(offset) || !read_value_at(dtm.tin_file, offset, record))
        internal_error();
    return record;
}

/// The checks that hold for any record, also while an update is under way.
void check_numbers_and_offsets(const triangle_record& record) {
    // Valid numbers run from 0 to `numbers` - 1, bounded by the pages that the header claims.
    const int numbers = std::min(dtm.header.point_pages * points_per_page, max_point_slots + 1);
    for (int i = 0; i < 3; ++i) {
        const int vertex = record.vertex[i];
        // Comparing each vertex with the one after it covers all three pairs, so no vertex can
        // occur twice.
        if (vertex < 0 || vertex >= numbers || vertex == record.vertex[after(i)]) internal_error();
        // A link of 0 is a hull edge, whose twin means nothing. A link without EDGE_ON_DISK is a
        // pool handle, which cannot be judged as an offset; `announce_arrival` tests it.
        if (record.link[i] == 0) continue;
        if (record.twin[i] > 2) internal_error();
        if ((record.edge_flags[i] & EDGE_ON_DISK) && !is_triangle_offset(record.link[i]))
            internal_error();
    }
}

/// Whether the record's edge `index` is the reverse of the edge of `neighbour` that it names.
bool shares_edge(const triangle_record& record, int index, const tin_triangle& neighbour) {
    // Neighbours run along their common edge in opposite directions: if it goes from vertex 4 to 7
    // in the record, it must go from 7 to 4 in `neighbour`. The twin serves as an index here, so
    // `check_numbers_and_offsets` has to come first.
    const int twin = record.twin[index];
    return record.link[index] != 0 && neighbour.edge[twin].twin == index &&
           neighbour.vertex[twin]->number == record.vertex[after(index)] &&
           neighbour.vertex[after(twin)]->number == record.vertex[index];
}

/// The record in memory, with no neighbour linked in memory yet. The vertices that it shares with
/// `from` need not be looked for.
tin_triangle& make_triangle(const triangle_record& record, file_offset offset,
                            const tin_triangle* from, int edge) {
    const out_of_memory_message no_room{"Out of RAM: read_tri_page"};
    // A lock kept from the file would make `page_out_triangles` and `flush_triangles` pass over
    // the triangle although nobody has pinned it.
    tin_triangle& triangle = *new_record<record_kind::triangle>(tin_triangle{
        .offset = offset, .flags = static_cast<std::uint8_t>(record.flags & ~TRI_LOCKED)});
    // The shared edge is reversed, so its first vertex here is the second one in `from`. Both
    // triangles then refer to the same point records.
    if (from) {
        const int shared = from->edge[edge].twin;
        if (record.twin[shared] != edge || !shares_edge(record, shared, *from)) internal_error();
        triangle.vertex[shared] = from->vertex[after(edge)];
        triangle.vertex[after(shared)] = from->vertex[edge];
    }
    for (int i = 0; i < 3; ++i) {
        if (!triangle.vertex[i]) triangle.vertex[i] = &get_point(record.vertex[i]);
        // One count for each triangle that uses the point; `pop_triangle` takes it back, and
        // `release_points` leaves the point alone until none is left.
        ++triangle.vertex[i]->count;
        // A vertex that carried this mark would lose its references while they are still in use.
        triangle.vertex[i]->flags &= static_cast<std::uint8_t>(~PT_COINCIDENT);

        triangle.edge[i].twin = record.twin[i];
        triangle.edge[i].flags = record.edge_flags[i] & EDGE_FIXED;
        // Links that are handles stay unset here and are joined by `announce_arrival`.
        if (record.link[i] != 0 && (record.edge_flags[i] & EDGE_ON_DISK))
            link_on_disk(triangle.edge[i], record.link[i]);
    }
    return triangle;
}

// Needs the twin of `triangle`'s edge to be set already, since it selects the edge to link on the
// other side.
void join_in_memory(tin_triangle& triangle, int index, tin_triangle& neighbour) {
    link_in_memory(neighbour.edge[triangle.edge[index].twin], triangle);
    link_in_memory(triangle.edge[index], neighbour);
}

/// Keeps the link rule across one edge of a triangle that has just come into memory for update.
void announce_arrival(tin_triangle& triangle, const triangle_record& record, int index) {
    // There are three cases: the neighbour is on disk and its record gets this triangle's handle,
    // it is in memory and the two are joined directly, or the edge is on the hull and nothing is
    // to be done.
    const tin_edge& edge = triangle.edge[index];
    if (is_on_disk(edge)) {
        // The neighbour must still hold this triangle's offset. This has to be tested before the
        // patch, which overwrites that link.
        if (!neighbour_points_back(edge, triangle.offset)) internal_error();
        patch_neighbour(edge, memory_reference(triangle), 0);
    } else if (record.link[index] != 0) {
        // A handle that an interrupted run left behind leads nowhere, or to a stranger.
        auto* neighbour =
            static_cast<tin_triangle*>(record_at(record_kind::triangle, record.link[index]));
        // Until the join, the neighbour in memory still has this triangle's file offset on the
        // common edge, so a different one shows that the handle led to the wrong triangle.
        if (!neighbour || !shares_edge(record, index, *neighbour) ||
            neighbour->edge[edge.twin].offset != triangle.offset)
            internal_error();
        join_in_memory(triangle, index, *neighbour);
    } else if (record.edge_flags[index] & EDGE_ON_DISK) {
        // Marked as on disk but with no offset: the two contradict each other.
        internal_error();
    }
}

// Paging out

bool is_old_enough(const tin_triangle& triangle, int age) {
    if (age == 0) return true;
    return std::ranges::all_of(triangle.vertex, [age](const tin_point* vertex) {
        // With `next_point_number` at 1000 and an age of 100, vertices numbered up to 900 are old
        // enough. Frame points never are, unless the age is 0.
        return !is_frame_point(*vertex) && dtm.next_point_number - vertex->number >= age;
    });
}

file_offset end_of_records() {
    // Rounds down to a whole number of records, so an incomplete record at the end of the file is
    // overwritten. A file shorter than `first_triangle_offset` begins there.
    const std::int64_t size = std::max<std::int64_t>(dtm.tin_file.size(), first_triangle_offset);
    // Keeps the end of the new record, and not just its start, within the range of `file_offset`.
    if (size > std::numeric_limits<file_offset>::max() - triangle_record_size)
        fatal_error("Writing to disk");
    return static_cast<file_offset>(size - (size - first_triangle_offset) % triangle_record_size);
}

void page_out(tin_triangle& triangle) {
    if (touches_frame(triangle)) triangle.flags |= TRI_OUTSIDE;
    // The offset must be settled first, because the neighbours are given it below. A triangle that
    // was loaded goes back to its old slot.
    if (triangle.offset == 0) triangle.offset = end_of_records();
    if (!dtm.tin_file.seek(triangle.offset)) fatal_error("Writing Page File");
    write_tri_record(dtm.tin_file, triangle);

    // Both kinds of neighbour refer to the triangle in memory until now. They must have its offset
    // instead before `pop_triangle` frees the record and the handle leads nowhere.
    for (const tin_edge& edge : triangle.edge) {
        if (is_on_disk(edge))
            patch_neighbour(edge, triangle.offset, EDGE_ON_DISK);
        else if (edge.neighbour)
            link_on_disk(edge.neighbour->edge[edge.twin], triangle.offset);
    }
    pop_triangle(dtm.triangle_stack, *triangle.node);
}

void write_back_batch() {
    const int count = dtm.triangle_stack.count;
    if (count < dtm.next_batch_at) return;

    // A quarter of the triangles may go, but only those whose vertices are older than an eighth of
    // the count, which spares the area where points were added last.
    const int batch = count / 4;
    page_out_triangles(batch, count / 8);
    release_points();
    dtm.flush_count = std::min(dtm.flush_count + 1, dtm.page_count);

    // When little can go, as with points on one line, searching again at once would be quadratic.
    const int left = dtm.triangle_stack.count;
    // With 800 triangles the batch is 200. If only 50 can go, 750 are left and the next attempt
    // waits for 750 + 93 = 843; if all 200 go, 0 allows an attempt at once.
    dtm.next_batch_at = count - left < batch ? left + left / 8 : 0;
}

} // namespace

bool is_triangle_offset(std::int64_t offset) {
    return offset >= first_triangle_offset &&
           (offset - first_triangle_offset) % triangle_record_size == 0 &&
           offset + triangle_record_size <= dtm.tin_file.size();
}

void check_triangle_record(const triangle_record& record) {
    if (is_free_slot(record)) return;
    check_numbers_and_offsets(record);
    // A handle has no meaning outside the run that wrote it, so in a complete file each link other
    // than 0 must be an offset.
    for (int i = 0; i < 3; ++i)
        if (record.link[i] != 0 && !(record.edge_flags[i] & EDGE_ON_DISK)) internal_error();
}

void write_tri_record(binary_file& file, const tin_triangle& triangle) {
    triangle_record record{.flags = triangle.flags};
    for (int i = 0; i < 3; ++i) {
        const tin_edge& edge = triangle.edge[i];
        record.vertex[i] = triangle.vertex[i]->number;
        // A neighbour in memory is recorded by its handle, to be exchanged for an offset when that
        // neighbour is itself paged out. At the hull the offset is 0.
        record.link[i] = edge.neighbour ? memory_reference(*edge.neighbour) : edge.offset;
        record.twin[i] = edge.twin;
        record.edge_flags[i] = edge.flags;
    }
    if (!write_value(file, record)) fatal_error("Writing to disk");
}

// Frees the slot only after all three edges are announced. A free slot gives null before anything
// is built or changed.
tin_triangle* read_tri_page(file_offset offset, bool mark_free, tin_triangle* from, int edge) {
    const triangle_record record = read_triangle_record(offset);
    if (is_free_slot(record)) return nullptr;
    check_numbers_and_offsets(record);

    tin_triangle& triangle = make_triangle(record, offset, from, edge);
    for (int i = 0; i < 3; ++i)
        announce_arrival(triangle, record, i);
    // `from` was reached through the handle in the record, so this confirms that the handle led
    // back to the very triangle the walk came from.
    if (from && from->edge[edge].neighbour != &triangle) internal_error();
    if (mark_free && !write_value_at(dtm.tin_file, offset, TRI_FREE_SLOT))
        fatal_error("Writing Page File");

    // `push_tri_stk` pins only the triangle that it is given, so `from` needs its own pin while
    // others are paged out.
    const triangle_pin keep{from};
    push_tri_stk(dtm.triangle_stack, triangle);
    return &triangle;
}

tin_triangle* peek_tri_page(file_offset offset, tin_triangle* from, int edge) {
    if (offset == 0) return nullptr;
    const triangle_record record = read_triangle_record(offset);
    if (is_free_slot(record)) return nullptr;
    check_triangle_record(record);

    // Just the edge to `from` is joined. The other two keep their offsets even if those neighbours
    // are in memory.
    tin_triangle& triangle = make_triangle(record, offset, from, edge);
    if (from) {
        const int shared = from->edge[edge].twin;
        if (record.link[shared] != from->offset) internal_error();
        join_in_memory(triangle, shared, *from);
    }

    const triangle_pin keep{from};
    push_tri_stk(dtm.triangle_stack, triangle);
    return &triangle;
}

tin_triangle& load_from_disk(tin_triangle& triangle, int edge) {
    const file_offset offset = triangle.edge[edge].offset;
    tin_triangle* neighbour = dtm.write_back_switch ? read_tri_page(offset, true, &triangle, edge)
                                                    : peek_tri_page(offset, &triangle, edge);
    // A free slot across an edge that leads to the disk breaks the link rule.
    if (!neighbour) internal_error();
    return *neighbour;
}

tin_triangle& load_first_triangle() {
    // Passes over free slots. If no record is in use, the first offset past the end stops the
    // search with an internal error in `read_triangle_record`.
    for (file_offset offset = first_triangle_offset;; offset += triangle_record_size)
        if (auto* triangle = dtm.write_back_switch ? read_tri_page(offset) : peek_tri_page(offset))
            return *triangle;
}

void push_tri_stk(triangle_list& stack, tin_triangle& triangle) {
    const out_of_memory_message no_room{"Out of RAM : push_tri_stk"};
    triangle_node& node = *new_record<record_kind::triangle_node>(triangle_node{&triangle});
    detail::chain_before<triangle_node>(stack, nullptr, node);
    // Other stacks only refer to triangles that the TIN's own stack holds or held, so they neither
    // set `node` nor page.
    if (&stack != &dtm.triangle_stack) return;

    triangle.node = &node;
    const triangle_pin keep{triangle};
    check_memory();
}

tin_triangle& pop_tri_stk(triangle_list& stack) {
    tin_triangle& triangle = *stack.tail->data;
    // Cleared only if it refers to the node being removed; a triangle taken off another stack
    // keeps its place in the TIN's own. The vertex counts stay, as the triangle lives on.
    if (triangle.node == stack.tail) triangle.node = nullptr;
    remove_dnode(stack, *stack.tail);
    return triangle;
}

void pop_triangle(triangle_list& stack, triangle_node& node) {
    // The vertices are reached through the triangle, so they are let go before it is deleted. The
    // points themselves stay until the next `release_points`.
    for (tin_point* vertex : node.data->vertex)
        --vertex->count;
    delete_record(node.data);
    remove_dnode(stack, node);
}

void check_memory() {
    if (!dtm.memory_check || !over_budget()) return;
    if (dtm.write_back_switch)
        write_back_batch();
    else
        flush_triangles(nullptr);
}

void page_out_triangles(int maximum, int age) {
    triangle_node* node = dtm.triangle_stack.head;
    for (int written = 0; node && written < maximum;) {
        // Moves on before `page_out` frees the node. Triangles that are skipped do not count
        // towards `maximum`.
        tin_triangle& triangle = *std::exchange(node, node->next)->data;
        if ((triangle.flags & TRI_LOCKED) || !is_old_enough(triangle, age)) continue;
        // Old triangles have no frame vertex, so they lie inside and must have a neighbour on
        // every edge.
        if (age > 0 && std::ranges::any_of(triangle.edge, is_hull)) internal_error();
        page_out(triangle);
        ++written;
    }
}

void write_back_all() {
    page_out_triangles(dtm.triangle_stack.count, 0);
    release_points();
    // A pinned triangle would have stayed behind along with its points, so anything left means
    // that the files are not complete. The header is written only after this test.
    if (dtm.triangle_stack.count != 0 || dtm.points_in_memory != 0) internal_error();
    dtm.next_batch_at = 0;
    write_dtm_header(dtm.tin_file);
}

void check_memory_budget(const tin_triangle* keep) {
    if (over_budget()) flush_triangles(keep);
}

void flush_triangles(const tin_triangle* keep) {
    triangle_list& stack = dtm.triangle_stack;
    // The newest is the one that `push_tri_stk` has just added when the call comes from there.
    if (!keep && stack.tail) keep = stack.tail->data;
    const auto stays = [keep](const tin_triangle& triangle) {
        return &triangle == keep || (triangle.flags & TRI_LOCKED);
    };

    // Those that stay read their neighbours' offsets, so they do it before any neighbour goes.
    for (tin_triangle& triangle : stack)
        if (stays(triangle)) swizzle_neighbours(triangle);
    for (triangle_node* next = stack.head; next;) {
        triangle_node& node = *std::exchange(next, next->next);
        if (!stays(*node.data)) pop_triangle(stack, node);
    }
    release_points();
}

void flush_all_triangles() {
    // Pins are disregarded, so no triangle may be used afterwards. In update use `release_points`
    // still writes the points that it frees.
    while (dtm.triangle_stack.tail)
        pop_triangle(dtm.triangle_stack, *dtm.triangle_stack.tail);
    release_points();
}

void swizzle_neighbours(tin_triangle& triangle) {
    for (tin_edge& edge : triangle.edge)
        if (edge.neighbour) link_on_disk(edge, edge.neighbour->offset);
}

} // namespace qor
