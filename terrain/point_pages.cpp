/*
 * Brings the points of a build into the cache, from the page file or from the text, and gives each
 * the next number. Both ways end in `cache_next`, which checks the total before a number is used
 * up, so the numbers run on without gaps from page to page.
 */
#include "terrain/point_pages.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "terrain/pageio.h"
#include "terrain/point_groups.h"
#include "terrain/run.h"

namespace qor {
namespace {

constexpr int most_data_points = max_point_slots - frame_point_count;
constexpr double list_tolerance = 1e-5;

void cache_next(const point3& position) {
    check_point_total(dtm.next_point_number + 1 - frame_point_count);
    cache_point({position, dtm.next_point_number++});
}

bool read_stored_page(binary_file& file) {
    if (file.at_end()) return false;
    // The number stored with a point is the strip it was sorted into, so only its position is
    // taken over.
    for (const short_point_record& point : read_group(file, {}, points_per_page)) {
        count_page();
        cache_next(point.position);
    }
    return true;
}

void fill_page_from_text(random_point_file& file, int page) {
    // For page 2 this reads until the next number is 150, the first of page 3.
    while (dtm.next_point_number / points_per_page <= page) {
        const auto point = read_wanted_point(file);
        if (!point) return;
        cache_next(*point);
    }
}

} // namespace

bool read_page(point_input& input, int page) {
    const out_of_memory_message no_room{"Out of RAM: read_page"};
    if (dtm.header.pnt_bin_switch != 0) return read_stored_page(input.page_file);
    fill_page_from_text(input.random_points, page);
    return true;
}

bool point_in_list(const single_list<tin_point>& list, const point3& point) {
    for (const single_node<tin_point>* node = list.head; node; node = node->next)
        if (same_point(*node->data, point, list_tolerance)) return true;
    return false;
}

void check_point_total(long point_total) {
    if (point_total > most_data_points)
        fatal_error(formatted("Too many points: %ld. A surface holds at most %d.", point_total,
                              most_data_points));
}

} // namespace qor
