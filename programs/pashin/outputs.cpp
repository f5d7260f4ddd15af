#include "programs/pashin/outputs.h"

#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/fault_writer.h"
#include "terrain/point_writer.h"
#include "terrain/run.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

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

/// Adds the drawing's single points, when zintar left any; true when it did.
bool copy_spots(point_writer& points) {
    const std::string path = spot_file_path();
    if (!file_exists(path)) return false;
    text_reader spots{path};
    points.copy_lines(spots);
    return true;
}

/// Keeps the outputs together and declares the work saved before any signal gets through. The
/// spot file goes with them once they hold its points, or the next run would add them again: it
/// is set aside within the commit and removed after it. Gives the draft that could not be kept,
/// or null.
const draft_file* commit_outputs(std::span<const draft_file* const> drafts, bool spots_taken) {
    const std::string path = spot_file_path();
    const std::string aside = used_input_path(path);
    const auto set_spots_aside = [&] {
        if (spots_taken && !rename_file(path, aside))
            fatal_code(error_code::removing,
                       formatted("Unable to remove file <%s>.", path.c_str()));
    };
    // The slow steps first, so that no signal is held while the disk is waited for.
    for (const draft_file* draft : drafts)
        if (!draft->get_ready()) return draft;
    const interrupt_pause together;
    if (const draft_file* failed = commit_work(drafts, {}, {}, set_spots_aside)) {
        if (spots_taken) static_cast<void>(rename_file(aside, path));
        return failed;
    }
    // Should this fail, the next run removes it.
    if (spots_taken) remove_file(aside);
    return nullptr;
}

[[noreturn]] void fail_point_file_keep() {
    fatal_code(error_code::writing, "Disk (Full?) Error.");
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

void finish_interrupted_commit() {
    finish_used_input(spot_file_path(),
                      {point_file_path(), get_fname(run.surface_name, "brk.bin")});
}

vertex_counts write_random_points(contour_reader& contours, const conversion_progress& progress) {
    const std::string path = point_file_path();
    point_writer points{path, file_mode::create};
    if (!points.is_open()) fatal_error(formatted("Unable to open file %s", path.c_str()));

    points.write(point_file_title());
    const vertex_counts counts = convert_contours(
        contours, {.write_point = [&](const point3& point) { write_random_point(points, point); }},
        progress);
    const bool spots_taken = copy_spots(points);
    if (commit_outputs(std::array{&points.close()}, spots_taken)) fail_point_file_keep();
    return counts;
}

vertex_counts write_breaklines(contour_reader& contours, const conversion_progress& progress) {
    const draft_file breaklines{get_fname(run.surface_name, "brk.bin")};
    binary_file file = breaklines.create();
    if (!file.is_open())
        fatal_code(error_code::not_found, formatted("Unable to open volume output file <%s>.",
                                                    breaklines.target().c_str()));
    record_file records;
    if (!open_recfile(records, std::move(file)))
        fatal_code(error_code::writing, "Unable to initiale entity file");

    fault_writer faults{records, run.project_name, fail_breakline_write};
    const vertex_counts counts = convert_contours(contours, breakline_output(faults), progress);
    faults.finish();
    close_recfile(records);

    // The spots go behind the points that pnt.txt has, in a draft that is kept with brk.bin.
    std::vector<const draft_file*> drafts{&breaklines};
    std::optional<point_writer> points;
    if (file_exists(spot_file_path())) {
        points.emplace(point_file_path(), file_mode::append);
        if (!points->is_open()) fatal_code(error_code::not_found, "Opening Point File.");
        if (!file_exists(point_file_path())) points->write(point_file_title());
        copy_spots(*points);
        drafts.push_back(&points->close());
    }
    if (const draft_file* failed = commit_outputs(drafts, points.has_value())) {
        if (failed != &breaklines) fail_point_file_keep();
        fatal_code(error_code::file_access,
                   formatted("Unable to write <%sbrk.bin> fault header", run.surface_name.c_str()));
    }
    return counts;
}

} // namespace qor
