#include "standins/qortin/fault_lines.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/fault_file.h"
#include "terrain/random_points.h"
#include "terrain/run.h"

#include <string>
#include <string_view>
#include <utility>

namespace qor {
namespace {

/// `kind` is that of the file's lines; only among faults can a line be of another.
void read_lines(std::string_view name, line_kind kind, std::vector<fault_line>& lines) {
    const std::string path = get_fname(run.current_surface, name);
    if (!file_exists(path)) return;
    const auto check = [&path](bool sound) {
        if (!sound)
            fatal_code(error_code::reading, formatted("Unable to read <%s> file", path.c_str()));
    };

    record_file records;
    fault_file_header header;
    check(open_recfile(records, {path, file_mode::read}));
    check(read_fault_file_header(records, header));

    // Faults that shared their vertices could fill any memory from a small file.
    chain_guard all_vertices{records, fault_vertex_size};
    check(for_each_fault(records, header, [&](const fault_line_header& fault) {
        const bool proximity = kind == line_kind::standard && is_proximity(fault);
        fault_line line{proximity ? line_kind::proximity : kind, fault.number};
        check(for_each_vertex(records, fault, [&](const point3& vertex) {
            check(all_vertices.step());
            if (proximity || !is_left_out(vertex)) line.vertices.push_back(vertex);
        }));
        lines.push_back(std::move(line));
    }));
}

} // namespace

std::vector<fault_line> read_fault_lines() {
    std::vector<fault_line> lines;
    read_lines("flt.bin", line_kind::standard, lines);
    read_lines("brk.bin", line_kind::breakline, lines);
    return lines;
}

std::vector<point3> own_points(std::span<const fault_line> lines) {
    std::vector<point3> points;
    for (const fault_line& line : lines)
        if (line.kind != line_kind::proximity)
            points.insert(points.end(), line.vertices.begin(), line.vertices.end());
    return points;
}

std::int32_t count_vertices(std::span<const fault_line> lines, line_kind kind) {
    std::size_t count = 0;
    for (const fault_line& line : lines)
        if (line.kind == kind) count += line.vertices.size();
    return static_cast<std::int32_t>(count);
}

} // namespace qor
