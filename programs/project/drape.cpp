#include "programs/project/drape.h"

#include "programs/project/cell_surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor {
namespace {

/// Closer than this on the ground, a point is on a grid line and a line runs through a node. It is
/// well above the rounding of map coordinates.
constexpr double on_grid_tolerance = 1e-7;

double in_cells(double distance, double cell_size) {
    const double cells = distance / cell_size;
    const double whole = std::round(cells);
    return std::abs((cells - whole) * cell_size) < on_grid_tolerance ? whole : cells;
}

point3 in_grid_coordinates(const point3& point, const grid_axes& axes) {
    const vector3 offset = offset_on_axes(point, axes);
    return {in_cells(offset.x, axes.cell_size_m), in_cells(offset.y, axes.cell_size_n)};
}

/// The grid line beside the cell `index` that `target` lies beyond, if any.
std::optional<double> line_towards(double target, int index) {
    if (target < index) return index;
    if (target > index + 1) return index + 1;
    return std::nullopt;
}

/// How a path goes on from a cell: across a row line, a column line, both at a node, or, when it
/// ends in the cell, neither.
struct way_out {
    std::optional<double> row_line;
    std::optional<double> column_line;
};

/// A segment in the grid's own coordinates.
class grid_path {
public:
    grid_path(const segment& line, const grid_axes& axes)
        : start_{in_grid_coordinates(line.first, axes)},
          end_{in_grid_coordinates(line.second, axes)}, run_{vector_between(start_, end_)},
          node_tolerance_{on_grid_tolerance *
                          std::hypot(run_.x / axes.cell_size_n, run_.y / axes.cell_size_m)} {}

    const point3& start() const { return start_; }

    way_out way_out_of(const grid_cell& cell) const {
        way_out way{line_towards(end_.y, cell.row), line_towards(end_.x, cell.column)};
        if (!way.row_line || !way.column_line) return way;

        const double lead = std::abs((*way.row_line - start_.y) * run_.x) -
                            std::abs((*way.column_line - start_.x) * run_.y);
        if (lead > node_tolerance_) way.row_line.reset();
        if (lead < -node_tolerance_) way.column_line.reset();
        return way;
    }

    /// The last point of the path in the cell.
    point3 last_point(const grid_cell& cell, const way_out& way) const {
        const auto& [y, x] = way;
        if (x && y) return {*x, *y};
        if (x) return {*x, within(cell.row, start_.y + (*x - start_.x) / run_.x * run_.y)};
        if (y) return {within(cell.column, start_.x + (*y - start_.y) / run_.y * run_.x), *y};
        return end_;
    }

private:
    static double within(int index, double value) {
        return std::clamp<double>(value, index, index + 1);
    }

    point3 start_;
    point3 end_;
    vector3 run_;
    double node_tolerance_; ///< the `lead` of a line that misses a node by `on_grid_tolerance`
};

/// False at the end of the path, and at the edge of the grid.
bool follow(const way_out& way, grid_cell& cell, stored_grid& grid) {
    using enum cell_exit;
    const auto& [row_line, column_line] = way;
    if (row_line && !step_cell(cell, *row_line > cell.row ? next_row : previous_row, grid))
        return false;
    if (column_line)
        return step_cell(cell, *column_line > cell.column ? next_column : previous_column, grid);
    return row_line.has_value();
}

std::optional<point3> on_ground(const point3& point, const grid_cell& cell, const grid_axes& axes) {
    const std::optional<double> z = elevation_in_cell(cell.corners, point);
    if (!z) return std::nullopt;
    const point3 place = grid_node_xy(point.y, point.x, axes);
    return point3{place.x, place.y, *z};
}

} // namespace

bool drape_segment(const segment& line, stored_grid& grid,
                   const std::function<void(const segment& piece)>& draw) {
    const grid_axes axes{grid.header};
    const grid_path path{line, axes};
    point3 from = path.start();
    const double row = std::floor(from.y);
    const double column = std::floor(from.x);
    if (!has_cell(grid.header, row, column)) return false;

    grid_cell cell = load_cell(static_cast<int>(row), static_cast<int>(column), grid);
    way_out way;
    do {
        way = path.way_out_of(cell);
        const point3 to = path.last_point(cell, way);
        // A path that starts on a side and leaves by it has nothing in its first cell.
        if ((way.row_line || way.column_line) && to.x == from.x && to.y == from.y) continue;

        const std::optional<point3> first = on_ground(from, cell, axes);
        const std::optional<point3> second = on_ground(to, cell, axes);
        if (first && second) draw({*first, *second});
        from = to;
    } while (follow(way, cell, grid));
    return true;
}

} // namespace qor
