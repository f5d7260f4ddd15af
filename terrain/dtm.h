#pragma once

// The current TIN: its files, its head, and the part of it that is in memory.

#include "platform/binary_file.h"
#include "terrain/list.h"
#include "terrain/tin_layout.h"
#include "terrain/triangle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qor {

struct tin_state {
    binary_file tin_file;
    binary_file pnt_file;
    dtm_header header;
    surface_rec surface;

    /// The points in memory: list k has those numbered from 50 k, in ascending order.
    std::vector<single_list<tin_point>> point_cache;
    int points_in_memory = 0;
    /// The highest point number read or given out; during a build, the next to be given.
    int next_point_number = 0;
    /// The triangles in memory, oldest first.
    triangle_list triangle_stack;

    /// On: what leaves memory is written back. Off: the files are only read.
    bool write_back_switch = false;
    /// Whether a triangle that joins the stack may page others out; see `paging_pause`.
    bool memory_check = true;
    /// Whether the triangulation widens the edit window around what it changes.
    bool edit_window_tracking = false;

    int page_count = 0; ///< the pages of points that a build has filled
    int page_threshold = points_per_page;
    int flush_count = 0; ///< batches written back, but never more than `page_count`
    /// After a batch that could free too little, the size of the stack at which to try again.
    int next_batch_at = 0;
};
inline tin_state dtm;

/// Nothing is paged out until the end of the block.
class paging_pause {
public:
    paging_pause() : was_on_{std::exchange(dtm.memory_check, false)} {}
    paging_pause(const paging_pause&) = delete;
    paging_pause& operator=(const paging_pause&) = delete;
    ~paging_pause() { dtm.memory_check = was_on_; }

private:
    bool was_on_;
};

/// Gives the TIN the head of an empty surface, created now.
void init_dtm();
/// Empties the edit window.
void init_surface_ranges();
/// Sets up the empty point cache for the header's `point_pages`.
void init_dtm_mem();
void reset_dtm_counters();

/// Reads the head from the start of a .tin. Ends the run when it is short, makes no sense or is
/// of another version.
void read_dtm_header(binary_file& file);
void write_dtm_header(binary_file& file);

/// Opens both files of `run.current_surface`, or neither, after making whole what a killed run
/// left of them (see surface_renames.h).
[[nodiscard]] bool open_tin_files(file_mode mode);
/// Closes whichever are open. Ends the run when what was written did not reach the disk.
void close_tin_files();
/// Deletes the .tin, .pnt and .bak of the current surface.
void delete_surface_files();

/// Drops everything that is in memory, writing nothing.
void free_dtm();
/// Drops the triangles and points in memory and reads the head again.
void reread_dtm_header();

/// Strictly inside the extents of the data.
bool inside_extents(const point3& point);
/// Within 0.03 of the extents, as the frame is.
bool near_extents(const point3& point);

/// Widens the header's extents and elevation range until they hold `point`.
void widen_extents(const point3& point);
/// Widens the edit window until it holds `point`.
void update_surface_extents(const point3& point);

void clear_point(tin_point& point);

} // namespace qor
