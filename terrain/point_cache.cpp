/*
 * Holds the points in memory in one list for each page of consecutive numbers, ordered by number.
 * `get_point` looks there first and reads the .pnt file only for a missing point, while
 * `cache_point` enters new ones and extends the pages. `release_points` drops the points whose
 * count has fallen to 0, in update use after writing them back.
 */
#include "terrain/point_cache.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "terrain/dtm.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {
namespace {

std::int64_t point_position(int number) {
    return number * static_cast<std::int64_t>(layout_size<point_record>);
}

single_list<tin_point>& page_of(int number) {
    // The sign is tested apart, since division rounds towards zero and would put a small negative
    // number in page 0.
    if (number < 0 || number / points_per_page >= std::ssize(dtm.point_cache)) internal_error();
    return dtm.point_cache[number / points_per_page];
}

/// The last node of the page whose number is not above `number`.
single_node<tin_point>* node_up_to(const single_list<tin_point>& page, int number) {
    // The tail is tried first, so points that arrive in rising order need no search. Null means
    // that the new point belongs before all others in the page.
    if (page.tail && page.tail->data->number <= number) return page.tail;
    single_node<tin_point>* found = nullptr;
    for (auto* node = page.head; node && node->data->number <= number; node = node->next)
        found = node;
    return found;
}

tin_point& add_to_page(single_list<tin_point>& page, single_node<tin_point>* previous,
                       const tin_point& point) {
    ++dtm.points_in_memory;
    return *ins_node(page, previous, *new_record<record_kind::point>(point)).data;
}

void release_page(single_list<tin_point>& page) {
    single_node<tin_point>* kept = nullptr;
    // The list has links in one direction only, so `kept` remembers the last survivor, after which
    // nodes are removed.
    while (single_node<tin_point>* node = kept ? kept->next : page.head) {
        tin_point& point = *node->data;
        if (point.count > 0) {
            // A coincident point loses one reference at each release: with a count of 1 it drops
            // to 0 now and is freed by the next.
            if (point.flags & PT_COINCIDENT) --point.count;
            kept = node;
            continue;
        }
        if (dtm.write_back_switch) write_pt_page(point);
        delete_record(&point);
        remove_next(page, kept);
        --dtm.points_in_memory;
    }
}

} // namespace

tin_point& get_point(int number) {
    single_list<tin_point>& page = page_of(number);
    single_node<tin_point>* previous = node_up_to(page, number);
    if (previous && previous->data->number == number) return *previous->data;

    const out_of_memory_message no_room{"Out of RAM: read_pt_page"};
    return add_to_page(page, previous, read_pt_page(number));
}

tin_point read_pt_page(int number) {
    point_record record;
    if (!read_value_at(dtm.pnt_file, point_position(number), record)) internal_error();
    // Each record repeats its own number, which exposes a slot that holds something else.
    if (record.number != number || !near_extents(record.position) || !is_finite(record.position))
        fatal_error(formatted("Invalid point: %d", number));
    dtm.next_point_number = std::max(dtm.next_point_number, number);
    // The count starts at 0 whatever the file says, because triangles in memory add their own
    // references.
    return {record.position, number, 0, record.flags};
}

int stored_point_count() {
    const std::int64_t records = dtm.pnt_file.size() / point_position(1);
    return static_cast<int>(std::min<std::int64_t>(records, max_point_slots + 1));
}

void write_pt_page(const tin_point& point) {
    // The file has one byte for the count, so 300 is stored as 255. Nothing depends on it, as
    // `read_pt_page` ignores the value.
    const auto count = static_cast<std::uint8_t>(std::min(point.count, 255));
    const point_record record{point, point.number, count, point.flags};
    if (!write_value_at(dtm.pnt_file, point_position(point.number), record))
        fatal_error("Writing to Point Page File");
}

tin_point& cache_point(const tin_point& point) {
    if (point.number >= max_point_slots) internal_error();
    // Number 0 needs one page and number `points_per_page` needs two. The page count never shrinks
    // here.
    const auto pages = static_cast<std::int16_t>(point.number / points_per_page + 1);
    dtm.header.point_pages = std::max(dtm.header.point_pages, pages);
    dtm.point_cache.resize(dtm.header.point_pages);

    // Looked up after the resize, which may move the lists and would invalidate an earlier
    // reference.
    single_list<tin_point>& page = page_of(point.number);
    return add_to_page(page, node_up_to(page, point.number), point);
}

void release_points() {
    for (single_list<tin_point>& page : dtm.point_cache)
        release_page(page);
}

void count_page() {
    // Tests for equality, so this must be called when the number stands exactly on the threshold.
    if (dtm.next_point_number != dtm.page_threshold) return;
    ++dtm.page_count;
    dtm.page_threshold += points_per_page;
}

} // namespace qor
