/*
 * Looks after the current surface in the global `dtm`: opens and closes its files, reads, checks
 * and writes its head, and empties or resets what is in memory. Order matters, as
 * `reread_dtm_header` shows: records are dropped first, then the head is read, and only then is
 * the point cache sized from it. A failed read, write or close ends the run, while a failed open
 * is reported to the caller.
 */
#include "terrain/dtm.h"

#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/surface_renames.h"

#include <algorithm>
#include <cmath>

namespace qor {
namespace {

/// Well above what all point numbers need, since another builder may keep pages in hand.
constexpr int most_point_pages = 1024;

// The page count has to be bounded here, because `init_dtm_mem` sizes the cache from it without
// another look. 1 and 1024 pages pass, 0 and 1025 do not.
bool makes_sense(const dtm_header& header, const surface_rec& surface) {
    const rectangle& box = header.extents;
    return is_finite({box.min_x, box.min_y, header.min_z}) &&
           is_finite({box.max_x, box.max_y, header.max_z}) && header.point_count >= 0 &&
           header.point_count <= max_point_slots + 1 && header.point_pages >= 1 &&
           header.point_pages <= most_point_pages && surface.point_slots >= 0 &&
           surface.point_slots <= max_point_slots + 1;
}

/// Frees what is in memory, writing nothing.
void drop_records() {
    // Has to come before the flush, which would otherwise write the triangles back.
    dtm.write_back_switch = false;
    flush_all_triangles();
    for (single_list<tin_point>& page : dtm.point_cache)
        for (tin_point& point : page)
            delete_record(&point);
    dtm.point_cache.clear();
    dtm.points_in_memory = 0;
}

} // namespace

void init_dtm() {
    dtm.header = {};
    dtm.surface = {};
    dtm.surface.create_time = dtm.surface.modified_time = clock_seconds();
}

void init_surface_ranges() {
    dtm.surface.edit_window = empty_edit_window;
}

void init_dtm_mem() {
    const out_of_memory_message no_room{"Out of RAM: init_dtm_mem"};
    // A resize keeps lists that are already there, so the cache must have been cleared before, as
    // `drop_records` does.
    dtm.point_cache.resize(dtm.header.point_pages);
}

void reset_dtm_counters() {
    dtm.next_point_number = 0;
    // A caller that means to change the surface has to switch this on after the reset, not before.
    dtm.write_back_switch = false;
    dtm.page_count = 0;
    dtm.flush_count = 0;
    dtm.next_batch_at = 0;
}

void read_dtm_header(binary_file& file) {
    if (!read_value_at(file, 0, dtm.header) || !read_value(file, dtm.surface))
        fatal_error("Reading dtm file");
    // Tested before the ranges, so that a file of another version gets the message about
    // converting.
    if (dtm.header.version != tin_version) fatal_error("Incompatible TIN file. Please convert.");
    if (!makes_sense(dtm.header, dtm.surface)) fatal_error("Reading dtm file");
}

void write_dtm_header(binary_file& file) {
    if (!write_value_at(file, 0, dtm.header) || !write_value(file, dtm.surface))
        fatal_error("Writing dtm file");
}

bool open_tin_files(file_mode mode) {
    make_surface_whole(get_fname(run.current_surface, ""));
    dtm.tin_file = {get_fname(run.current_surface, ".tin"), mode};
    dtm.pnt_file = {get_fname(run.current_surface, ".pnt"), mode};
    if (dtm.tin_file.is_open() && dtm.pnt_file.is_open()) return true;
    close_tin_files();
    return false;
}

void close_tin_files() {
    if (dtm.tin_file.is_open() && !dtm.tin_file.close()) fatal_error("Writing to disk");
    if (dtm.pnt_file.is_open() && !dtm.pnt_file.close()) fatal_error("Writing to Point Page File");
}

void delete_surface_files() {
    for (const char* ending : {".tin", ".pnt", ".bak"})
        remove_file(get_fname(run.current_surface, ending));
}

void free_dtm() {
    drop_records();
    dtm.header = {};
    dtm.surface = {};
    reset_dtm_counters();
}

void reread_dtm_header() {
    drop_records();
    read_dtm_header(dtm.tin_file);
    init_dtm_mem();
    reset_dtm_counters();
}

bool inside_extents(const point3& point) {
    const rectangle& box = dtm.header.extents;
    // A point on the border is outside: with x from 0 to 10, an x of 10 gives false, as does a
    // coordinate that is not a number.
    return box.min_x < point.x && point.x < box.max_x && box.min_y < point.y && point.y < box.max_y;
}

bool near_extents(const point3& point) {
    return contains(widened(dtm.header.extents, 0.03), point);
}

void widen_extents(const point3& point) {
    widen(dtm.header.extents, point);
    dtm.header.min_z = std::min(dtm.header.min_z, point.z);
    dtm.header.max_z = std::max(dtm.header.max_z, point.z);
}

void update_surface_extents(const point3& point) {
    widen(dtm.surface.edit_window, point);
}

void clear_point(tin_point& point) {
    point = {};
}

} // namespace qor
