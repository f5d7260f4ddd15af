/*
 * Turns a grid's corners, rotation and cell sizes into row and column counts. The end point is
 * expressed along the grid's own axes, each extent is rounded up to a whole number, and each axis
 * is then divided on its own. Counts stay real numbers until the limits have been checked, and are
 * then narrowed to 16 bits. Rounding first forgives tiny errors, so that arithmetic noise does not
 * add or drop a row.
 */
#include "programs/ravlok/grid.h"

#include "platform/text.h"
#include "programs/ravlok/grid_file.h"
#include "terrain/run.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor {
namespace {

constexpr int most_nodes_along_axis = std::numeric_limits<std::int16_t>::max();

/// `noise` is what the value may be off by beyond the rounding of its own last digits.
double without_noise(double value, double noise = 0) {
    const double whole = std::round(value);
    // The tolerance grows with the value: 2.9999999999 is within 3e-9 of 3 and becomes 3, while
    // 2.999 stays as it is.
    const double tolerance = 1e-9 * std::max(std::abs(whole), 1.0) + noise;
    return std::abs(value - whole) <= tolerance ? whole : value;
}

double whole_ceiling(double value, double noise = 0) {
    return std::ceil(without_noise(value, noise));
}

/// What the rounding of the coordinates can do to a distance between the two.
double coordinate_noise(const point3& p, const point3& q) {
    const double reach = std::max({std::abs(p.x), std::abs(p.y), std::abs(q.x), std::abs(q.y)});
    // At coordinates near 5,000,000 this is about 4.4e-9, more than the 3e-9 that a distance of 3
    // is allowed by itself.
    return 4 * std::numeric_limits<double>::epsilon() * reach;
}

bool is_within_reach(const point3& point) {
    // Comparisons with NaN are false, so a NaN coordinate is refused here too.
    return std::abs(point.x) < largest_grid_value && std::abs(point.y) < largest_grid_value;
}

bool is_cell_size(double size) {
    // The sign is ignored because dividing a negative extent by a number of cells gives a negative
    // size.
    return std::abs(size) >= smallest_cell_size && std::abs(size) < largest_grid_value;
}

struct axis_division {
    double cell_size;
    double nodes; ///< a real, since it may be beyond any counter
};

// An extent of 100 with size 30 gives 4 nodes, the last at 90. With hold_upper_point the size
// shrinks to 25, giving 5 nodes with the last at 100. With is_number, 4 means four cells, which
// also gives size 25 and 5 nodes.
axis_division divide_axis(double extent, double size, bool is_number, bool hold_upper_point) {
    // The size of an axis without cells means nothing, but readers must be able to divide by it.
    if (extent == 0) return {size == 0 ? 1 : size, 1};

    if (is_number) {
        size = size == 0 ? extent : extent / size;
    } else if (hold_upper_point) {
        // A negative extent shorter than one cell rounds up to 0 cells; the size is then kept,
        // since dividing by 0 would spoil it.
        if (const double cells = whole_ceiling(extent / size); cells != 0) size = extent / cells;
    }
    return {size, std::max(std::abs(whole_floor(extent / size) + 1), 1.0)};
}

void check_grid_size(double rows, double columns) {
    const std::string grid =
        formatted("Grid too large: %.12g rows by %.12g columns.", rows, columns);
    if (rows > most_nodes_along_axis || columns > most_nodes_along_axis)
        fatal_error(grid + formatted("  The limit is %d of each.", most_nodes_along_axis));
    if (rows * columns > most_grid_nodes)
        fatal_error(grid + formatted("  The limit is %d nodes.", most_grid_nodes));
}

[[noreturn]] void refuse_definition() {
    fatal_error("Invalid grid definition: a coordinate, angle or cell size is out of range.");
}

} // namespace

bool places_nodes(const grid_header& header) {
    return is_within_reach(header.start.position) && std::isfinite(header.rotation) &&
           is_cell_size(header.cell_size_m) && is_cell_size(header.cell_size_n);
}

// Where an option says that a number is given, the header's cell size comes in as a count of cells
// and leaves as a size, so a second call on the result would misread it.
void compute_grid_counts(grid_header& header, const cell_options& options) {
    const point3& end = header.end.position;
    const vector3 extent = offset_on_axes(end, grid_axes{header});
    const double noise = coordinate_noise(header.start.position, end);
    const axis_division m = divide_axis(whole_ceiling(extent.x, noise), header.cell_size_m,
                                        options.number_in_m, options.hold_upper_point);
    const axis_division n = divide_axis(whole_ceiling(extent.y, noise), header.cell_size_n,
                                        options.number_in_n, options.hold_upper_point);
    header.cell_size_m = m.cell_size;
    header.cell_size_n = n.cell_size;

    check_grid_size(n.nodes, m.nodes);
    // NaN slips through the size limits above and is stopped here, so the casts below get finite
    // counts that fit.
    if (!is_within_reach(end) || !places_nodes(header)) refuse_definition();
    header.columns = static_cast<std::int16_t>(m.nodes);
    header.rows = static_cast<std::int16_t>(n.nodes);
}

double whole_floor(double value) {
    return std::floor(without_noise(value));
}

grid_axes::grid_axes(const grid_header& header)
    : start{header.start.position}, along_m{std::cos(header.rotation), std::sin(header.rotation)},
      cell_size_m{header.cell_size_m}, cell_size_n{header.cell_size_n} {}

vector3 offset_on_axes(const point3& point, const grid_axes& axes) {
    const vector3 to = vector_between(axes.start, point);
    // The second axis is the first turned a quarter counterclockwise. At a rotation of pi/2, a
    // point 5 up in y lies at 5 along m and 0 along n.
    return {to.x * axes.along_m.x + to.y * axes.along_m.y,
            to.y * axes.along_m.x - to.x * axes.along_m.y};
}

} // namespace qor
