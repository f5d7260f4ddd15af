/*
 * Turns the lines of a text file into points, one per call, and gathers extents and a sum of
 * elevations in the shared `dtm`. `read_random_point` does the reading and warns of lines it can't
 * use; `read_wanted_point` filters its results, while `scan_random_points` runs it to the end and
 * then rewinds for the next pass. The line counters in `random_point_file` outlast that rewind, so
 * a second pass repeats no warning. `scan_fault_header` adds to the same totals from a header
 * alone.
 */
#include "terrain/random_points.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "terrain/dtm.h"
#include "terrain/fault_file.h"
#include "terrain/run.h"
#include "terrain/screens.h"
#include "terrain/text_fields.h"

#include <array>
#include <cmath>
#include <utility>
#include <variant>

namespace qor {
namespace {

// An elevation of 1e-15 falls between the two limits: with `run.z_switch` set, the scan counts it
// but `is_left_out` drops it.
constexpr double zero_in_scan = 1e-20;
constexpr double zero_in_build = 1e-10;
constexpr long points_per_progress_step = 100;

enum class line_fault { blank, too_few_fields, bad_number };

using coordinate_fields = std::array<std::string_view, 3>;

std::optional<coordinate_fields> find_coordinates(std::string_view line, char delimiter) {
    std::array<std::string_view, 4> fields;
    for (std::string_view& field : fields)
        field = next_field(line, delimiter);
    // The fourth field decides where the coordinates begin: "10 20 30" has none and starts at
    // field 0, while "P7 10 20 30" starts at field 1. Four bare numbers therefore lose their
    // first: "1 2 3 4" gives 2, 3, 4.
    if (fields[2].empty()) return std::nullopt;
    const std::size_t x = fields[3].empty() ? 0 : 1;
    return coordinate_fields{fields[x], fields[x + 1], fields[x + 2]};
}

/// The whole field must be the number: a lone "-" is no elevation of 0.
std::optional<double> parse_coordinate(std::string_view field) {
    return is_real_text(field) ? parse_real(field) : std::nullopt;
}

std::variant<point3, line_fault> parse_point(std::string_view line) {
    // Only a line without a single character is blank; one of spaces goes on to the search for
    // fields.
    if (line.empty()) return line_fault::blank;

    auto fields = find_coordinates(line, ' ');
    if (!fields) fields = find_coordinates(line, ',');
    if (!fields) return line_fault::too_few_fields;

    const auto x = parse_coordinate((*fields)[0]);
    const auto y = parse_coordinate((*fields)[1]);
    const auto z = parse_coordinate((*fields)[2]);
    if (!x || !y || !z) return line_fault::bad_number;
    return point3{*x, *y, *z};
}

void warn_about(line_fault fault, long line_number) {
    switch (fault) {
    case line_fault::blank:
        return warn(formatted("Blank line in input: %-ld--ignored", line_number));
    case line_fault::too_few_fields:
        return warn(formatted("Insufficient data: line %-ld", line_number));
    case line_fault::bad_number: return warn(formatted("Bad data: line %-ld", line_number));
    }
}

void start_again(random_point_file& file) {
    file.text.rewind();
    file.lines_checked = std::exchange(file.line_number, 0);
}

} // namespace

std::optional<point3> read_random_point(random_point_file& file) {
    if (!file.text.is_open()) return std::nullopt;

    const out_of_memory_message no_room{"\n FATAL ERROR: Memory Allocation Error", abort_program};
    while (file.text.read_line(file.line)) {
        // Comments count too, so that a warning gives the line's true place in the file.
        ++file.line_number;
        if (file.line.starts_with('#') || file.line.starts_with(';')) continue;

        const auto content = parse_point(file.line);
        if (const auto* point = std::get_if<point3>(&content)) return *point;
        if (file.line_number > file.lines_checked)
            warn_about(std::get<line_fault>(content), file.line_number);
    }
    // A failed read ends the loop just as the end of the file does; without this test a file read
    // in part would pass for a shorter one.
    if (file.text.failed()) fatal_code(error_code::reading);
    return std::nullopt;
}

bool is_left_out(const point3& point) {
    return run.z_switch && std::abs(point.z) < zero_in_build;
}

std::optional<point3> read_wanted_point(random_point_file& file) {
    auto point = read_random_point(file);
    while (point && is_left_out(*point))
        point = read_random_point(file);
    return point;
}

scanned_points scan_random_points(random_point_file& file, std::span<const point3> others) {
    scanned_points scanned;
    long& count = scanned.total;
    const auto take = [&count](const point3& point) {
        // A point dropped here isn't counted, so input with nothing but zero elevations ends the
        // run below as having no points.
        if (run.z_switch && std::abs(point.z) < zero_in_scan) return;
        // A point without elevation has its place in the surface, but no height to count.
        if (is_null_elevation(point.z)) {
            widen(dtm.header.extents, point);
        } else {
            widen_extents(point);
            dtm.surface.elevation_sum += point.z;
        }
        if (++count % points_per_progress_step == 0)
            show_status(formatted("Scanning Random Points File: %-ld", count));
    };
    while (const auto point = read_random_point(file)) {
        take(*point);
        // Counted outside `take`, which also serves `others`.
        if (is_null_elevation(point->z)) ++scanned.random_without_elevation;
    }
    for (const point3& point : others)
        take(point);

    if (count == 0) fatal_error("No points read");
    start_again(file);
    clear_status();
    return scanned;
}

void scan_fault_header(binary_file& file) {
    record_file records;
    if (!open_recfile(records, std::move(file)))
        fatal_code(error_code::writing, "Unable to initiale entity file");
    fault_file_header header;
    if (!read_fault_file_header(records, header))
        fatal_code(error_code::file_access, "Error in reading general fault header");
    // `open_recfile` took the file over, so it has to be handed back for the caller to go on using
    // it.
    file = std::move(records.file);

    // A box whose minimum lies above its maximum holds nothing, and its corners would spoil the
    // extents. For a real box the two corners are enough to take in all of it.
    const bool counted_any = header.min.x <= header.max.x;
    if (counted_any) {
        widen_extents(header.min);
        widen_extents(header.max);
    }
    dtm.surface.elevation_sum += header.z_sum;
    clear_status();
}

} // namespace qor
