// qortin builds a surface's first TIN from its random points, faults and breaklines.

#include "platform/paths.h"
#include "platform/scratch_file.h"
#include "platform/text.h"
#include "standins/qortin/fault_lines.h"
#include "standins/qortin/surface_draft.h"
#include "standins/qortin/triangulation.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/point_pages.h"
#include "terrain/point_sort.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <algorithm>
#include <cmath>

namespace qor {
namespace {

/// Beyond this a coordinate is rounded too coarsely to keep points, and the frame, apart.
constexpr double largest_value = 1e11;

random_point_file open_random_points() {
    if (!file_exists(get_fname(run.current_surface, data_file::pnt_txt))) return {};
    return {open_data_text(data_file::pnt_txt, run.current_surface)};
}

void check_extents() {
    const rectangle& box = dtm.header.extents;
    if (std::max({-box.min_x, -box.min_y, box.max_x, box.max_y}) > largest_value)
        fatal_error(formatted("Coordinates too large: the limit is %.0f", largest_value));
    if (!std::isfinite(dtm.surface.elevation_sum)) fatal_error("Elevations too large");
}

/// Leaves all points in the point page file, and their extents, sum and counts in the TIN's head.
long sort_points(std::span<const fault_line> lines) {
    random_point_file random_points = open_random_points();
    const std::vector<point3> line_points = own_points(lines);

    const scanned_points scanned = scan_random_points(random_points, line_points);
    check_point_total(scanned.total);
    check_extents();

    const long total =
        sort_random_points(random_points, plan_strips(scanned.total), scanned.total, line_points);
    if (total == 0) fatal_error("No points read");
    // As after an edit that adds them, points without elevation count in no elevation of the
    // surface, its mean included.
    dtm.surface.random_points = static_cast<std::int32_t>(total - std::ssize(line_points) -
                                                          scanned.random_without_elevation);
    dtm.surface.fault_points = count_vertices(lines, line_kind::standard);
    dtm.surface.contour_points = count_vertices(lines, line_kind::breakline);
    return total;
}

void warn_about(const missing_segment& missing) {
    const auto& [from, to] = missing.ends;
    warn(formatted("%s %d: unable to force in the segment from %.4f,%.4f to %.4f,%.4f",
                   missing.line->kind == line_kind::breakline ? "Breakline" : "Fault",
                   missing.line->number, from.x, from.y, to.x, to.y));
}

void warn_about(const coincident_points& points) {
    for (const tin_point& point : points.first)
        warn(formatted("Point %d at %.4f,%.4f coincides with an earlier one and is passed over",
                       point.number, point.x, point.y));
    if (const long more = points.count - std::ssize(points.first); more > 0)
        warn(formatted("%ld more points coincide with earlier ones and are passed over", more));
}

void build_surface() {
    init_dtm();
    const std::vector<fault_line> lines = read_fault_lines();
    const scratch_file point_pages{point_page_path()};
    const long point_total = sort_points(lines);

    surface_draft draft;
    warn_about(triangulate_points(point_total));
    for (const missing_segment& missing : force_lines(lines))
        warn_about(missing);
    draft.keep();
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    init_screen();
    start_run(args, 2, "Usage: qortin <project> <surface> [/Z1]");
    show_title("Build T.I.N.");
    build_surface();
    finish();
}
