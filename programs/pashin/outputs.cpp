#include "programs/pashin/outputs.h"

#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/fault_writer.h"
#include "terrain/point_writer.h"
#include "terrain/run.h"

#include <string>
#include <utility>

namespace qor {
namespace {

std::string point_file_path() {
    return get_fname(run.surface_name, data_file::pnt_txt);
}

std::string spot_file_path() {
    return get_fname(run.surface_name, spot_file_ending);
}

std::string point_file_title() {
    return formatted("#YARV %s POINTS\n", suite_version);
}

void write_random_point(point_writer& points, const point3& point) {
    std::string line = "0";
    for (const double value : {point.x, point.y, point.z}) {
        line += ' ';
        append_real(line, value, 0, 6);
    }
    points.write(line += '\n');
}

void commit_with_spots(point_writer& points) {
    const std::string path = spot_file_path();
    if (!file_exists(path)) return points.commit();

    text_reader spots{path};
    points.copy_lines(spots);
    // If the spot file outlived the commit, the next run would add its points again.
    const interrupt_pause together;
    points.commit();
    if (!remove_file(path))
        fatal_code(error_code::removing, formatted("Unable to remove file <%s>.", path.c_str()));
}

void append_spots_to_point_file() {
    if (!file_exists(spot_file_path())) return;
    point_writer points{point_file_path(), file_mode::append};
    if (!points.is_open()) fatal_code(error_code::not_found, "Opening Point File.");
    if (!file_exists(point_file_path())) points.write(point_file_title());
    commit_with_spots(points);
}

[[noreturn]] void fail_breakline_write(fault_write what) {
    switch (what) {
    case fault_write::first_header:
        fatal_code(error_code::file_access, "Error in writing general fault header");
    case fault_write::fault: fatal_code(error_code::writing, "Unable to write fault info");
    case fault_write::vertex: fatal_code(error_code::writing, "Unable to write point");
    case fault_write::link: fatal_code(error_code::reading, "Unable to write fault header");
    case fault_write::final_header: break;
    }
    fatal_code(error_code::file_access,
               formatted("Unable to write <%sbrk.bin> general header", run.surface_name.c_str()));
}

contour_output breakline_output(fault_writer& faults) {
    const auto begin_breakline = [&faults](const contour_chunk& chunk) {
        if (chunk.size() < 2) return false;
        fault_line_header fault{.number = faults.header().fault_count};
        fault.kind = standard_fault;
        faults.begin_fault(fault);
        return true;
    };
    const auto write_breakline_point = [&faults](const point3& point) { faults.add_vertex(point); };
    return {begin_breakline, write_breakline_point};
}

} // namespace

vertex_counts write_random_points(contour_reader& contours, const conversion_progress& progress) {
    const std::string path = point_file_path();
    point_writer points{path, file_mode::create};
    if (!points.is_open()) fatal_error(formatted("Unable to open file %s", path.c_str()));

    points.write(point_file_title());
    const vertex_counts counts = convert_contours(
        contours, {.write_point = [&](const point3& point) { write_random_point(points, point); }},
        progress);
    commit_with_spots(points);
    return counts;
}

vertex_counts write_breaklines(contour_reader& contours, const conversion_progress& progress) {
    const draft_file draft{get_fname(run.surface_name, "brk.bin")};
    binary_file file = draft.create();
    if (!file.is_open())
        fatal_code(error_code::not_found,
                   formatted("Unable to open volume output file <%s>.", draft.target().c_str()));
    record_file records;
    if (!open_recfile(records, std::move(file)))
        fatal_code(error_code::writing, "Unable to initiale entity file");

    fault_writer faults{records, run.project_name, fail_breakline_write};
    const vertex_counts counts = convert_contours(contours, breakline_output(faults), progress);
    faults.finish();
    close_recfile(records);
    if (!draft.keep())
        fatal_code(error_code::file_access,
                   formatted("Unable to write <%sbrk.bin> fault header", run.surface_name.c_str()));

    append_spots_to_point_file();
    return counts;
}

} // namespace qor
