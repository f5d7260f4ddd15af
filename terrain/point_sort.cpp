/*
 * Sorts the points of a build into strips without holding them all in memory. `sort_random_points`
 * gives each point a strip and writes sorted batches as run files; `merge_sorted_runs` joins these
 * and has the result cut into pages. The stages depend on each run and merged file having one
 * group per strip, in strip order and even when empty, so that the files can be read side by side.
 * The same plan must therefore serve from the first batch to the last page.
 */
#include "terrain/point_sort.h"

#include "platform/memory.h"
#include "platform/scratch_file.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/plot.h"
#include "terrain/point_groups.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace qor {
namespace {

constexpr std::size_t points_per_batch = 2000;
/// Every merge copies all that was merged before. With this many, the largest surface needs one.
constexpr int runs_per_merge = 16;

/// The width of a strip, in mean distances between points. Across a wider one the walks from point
/// to point are long; along a narrower one each point swaps many edges of the strip before.
constexpr double best_strip_width = 4;

/// A distance in whole millionths is free of the rounding of its ends, so that a site is cut into
/// the same strips wherever it lies.
double millionths(double from, double to) {
    return std::round((to - from) * 1e6);
}

// A box from 0 to 100 in 4 strips puts 60 into strip 2, since 60 * 4 / 100 is 2.4. Points on or
// beyond the far edge go into the last strip, those before the near edge into the first. The
// division is reached only when `whole` is above 0, so a box of no width is not divided by.
std::int16_t strip_of(const point3& point, strip_plan strips) {
    const rectangle& box = dtm.header.extents;
    const bool along_x = strips.axis == strip_axis::x;
    const double start = along_x ? box.min_x : box.min_y;
    const double whole = millionths(start, along_x ? box.max_x : box.max_y);
    const double part = millionths(start, along_x ? point.x : point.y);
    if (part <= 0) return 0;
    const double strip = part < whole ? part * strips.count / whole : strips.count;
    return static_cast<std::int16_t>(std::min<double>(strip, strips.count - 1));
}

/// The order of the points within a strip.
auto along_strip(strip_axis axis) {
    const auto coordinate = axis == strip_axis::x ? &point3::y : &point3::x;
    return [coordinate](const short_point_record& a, const short_point_record& b) {
        return a.position.*coordinate < b.position.*coordinate;
    };
}

std::string run_path(int number) {
    return numbered_fname(run.project_dir, "t", "p", number, "bin");
}

void write_run(std::string_view path, const point_group& batch, strip_plan strips) {
    std::vector<point_group> sorted(strips.count);
    // At this stage `number` holds the strip of a point, not a point number.
    for (const short_point_record& point : batch)
        sorted[point.number].push_back(point);

    binary_file file{path, file_mode::create};
    bool written = true;
    for (point_group& strip : sorted) {
        // The sort is stable, so points that tie stay in the order in which they were read.
        std::ranges::stable_sort(strip, along_strip(strips.axis));
        written = written && write_group(file, strip);
    }
    if (!written || !file.close()) fatal_error("Error writing to disk.  Disk may be full.");
}

binary_file open_or_fail(std::string_view path, file_mode mode, std::string_view failure) {
    binary_file file{path, mode};
    if (!file.is_open()) fatal_error(failure);
    return file;
}

// Reads one strip from each file in turn, so that only the points of that strip are in memory.
// `first` must hold the earliest points and `others` must follow in run order, since
// `std::ranges::merge` takes ties from its first range.
void merge_runs(strip_plan strips, binary_file& first, std::span<binary_file> others,
                binary_file& output) {
    point_group both;
    for (int strip = 0; strip < strips.count; ++strip) {
        point_group merged =
            read_group(first, {"Re-reading Binary Points", "Reading Binary Points"});
        for (binary_file& other : others) {
            const point_group later = read_group(other);
            both.resize(merged.size() + later.size());
            std::ranges::merge(merged, later, both.begin(), along_strip(strips.axis));
            merged.swap(both);
        }
        if (!write_group(output, merged)) fatal_error("Disk Error");
    }
}

} // namespace

// With points spread evenly, about sqrt(points * elongation) of them lie in a row along the longer
// side. For 10000 points in a box of 2000 by 500 that is sqrt(40000) = 200, and at 4 mean
// distances a strip this gives 50 strips along x.
strip_plan plan_strips(long point_total) {
    const rectangle& box = dtm.header.extents;
    const double width = millionths(box.min_x, box.max_x);
    const double height = millionths(box.min_y, box.max_y);

    const auto points = static_cast<double>(point_total);
    // The shorter side counts as at least one millionth, so that points on a line parallel to an
    // axis do not divide by zero. The next step then limits the row to the number of points there
    // are.
    const double elongation = std::max(width, height) / std::max(std::min(width, height), 1.0);
    const double points_along = std::min(std::sqrt(points * elongation), points);
    const double count = std::clamp<double>(points_along / best_strip_width, 1, largest_group);
    return {static_cast<int>(count), width >= height ? strip_axis::x : strip_axis::y};
}

std::string point_page_path() {
    return get_fname(run.current_surface, data_file::pnt_bin);
}

long sort_random_points(random_point_file& file, strip_plan strips, long point_total,
                        std::span<const point3> others) {
    if (strips.count < 1 || strips.count > largest_group) internal_error();
    const out_of_memory_message no_room{"Out of RAM"};

    std::deque<scratch_file> runs;
    point_group batch;
    long sorted = 0;
    const auto end_batch = [&] {
        const std::string path = run_path(static_cast<int>(runs.size()));
        write_run(runs.emplace_back(path).path(), batch, strips);
        sorted += std::ssize(batch);
        batch.clear();
        show_status(formatted("Sorting Data: %-ld%%", sorted * 100 / std::max(point_total, 1L)));
    };
    const auto take = [&](const point3& point) {
        batch.push_back({.position = point, .number = strip_of(point, strips)});
        if (batch.size() == points_per_batch) end_batch();
    };
    while (const auto point = read_wanted_point(file))
        take(*point);
    for (const point3& point : others)
        if (!is_left_out(point)) take(point);
    // This runs even when the batch is empty: input without points still gets a run 0, which the
    // merge opens in any case.
    end_batch();

    clear_status();
    merge_sorted_runs(strips, static_cast<int>(runs.size()));
    clear_status();
    return sorted;
}

// Run 0 starts as the merged file, and each pass adds up to 16 more runs to it. 40 runs take three
// passes, with runs 1 to 16, 17 to 32 and 33 to 39; a single run takes none and is cut into pages
// directly.
void merge_sorted_runs(strip_plan strips, int runs) {
    const scratch_file odd{get_fname("", "tmp1.bin")};
    const scratch_file even{get_fname("", "tmp2.bin")};
    binary_file output =
        open_or_fail(odd.path(), file_mode::create, "Unable to open point binary output file");
    binary_file merged =
        open_or_fail(run_path(0), file_mode::read,
                     formatted("Unable to open point binary file: %s", run_path(0).c_str()));

    for (int first = 1; first < runs; first += runs_per_merge) {
        std::vector<binary_file> next;
        for (int i = first; i < std::min(first + runs_per_merge, runs); ++i)
            next.push_back(
                open_or_fail(run_path(i), file_mode::read, "Unable to open point binary file"));
        show_status(formatted("Compiling Sorted Data: %-ld%%", first * 100L / runs));
        merge_runs(strips, merged, next, output);
        // After the first pass `output` is run 0, opened only for reading, so `tmp2.bin` has to
        // take its place.
        std::swap(merged, output);
        // The two files then take turns. As each result is longer, neither need be emptied; as it
        // is read back through the cache that wrote it, neither need be flushed.
        if (first == 1) output = open_or_fail(even.path(), file_mode::create, "Opening File");
        if (!merged.seek(0) || !output.seek(0)) fatal_error("Disk Error");
    }
    create_point_page_file(strips, merged);
}

void merge_two_runs(strip_plan strips, binary_file& first, binary_file& second,
                    binary_file& output) {
    merge_runs(strips, first, {&second, 1}, output);
}

// Pages take no notice of where strips end: two strips of 30 and 45 points give a page of 50, with
// 20 from the second strip, and a last one of 25.
void create_point_page_file(strip_plan strips, binary_file& merged) {
    binary_file pages =
        open_or_fail(point_page_path(), file_mode::create, "Unable to open binary point file");
    point_group page;
    for (int strip = 0; strip < strips.count; ++strip) {
        show_status(formatted("Creating Data Page File: %-ld%%", strip * 100L / strips.count));
        for (const short_point_record& point : read_group(merged)) {
            widen(plot.view_window, point.position);
            page.push_back(point);
            if (page.size() < points_per_page) continue;
            if (!write_group(pages, page)) fatal_error("Disk Error");
            page.clear();
        }
    }
    if (!page.empty() && !write_group(pages, page)) fatal_error("Writing Page Length");
    if (!pages.close()) fatal_error("Disk Error");
}

} // namespace qor
