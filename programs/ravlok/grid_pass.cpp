#include "programs/ravlok/grid_pass.h"

#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/run.h"

#include <optional>

namespace qor {
namespace {

/// A node is computed, not surveyed: one that is meant for the border may miss it by this much.
constexpr double border_slack = 1e-6;

/// The point of the edge, its ends first, that `node` misses by no more than the slack.
std::optional<point3> place_on_edge(const point3& from, const point3& to, const point3& node) {
    const vector3 edge = vector_between(from, to);
    const double square = edge.x * edge.x + edge.y * edge.y;
    const double det = orientation_det(from, to, node);
    if (det * det > border_slack * border_slack * square) return std::nullopt;

    for (const point3& end : {from, to})
        if (same_point(end, node, border_slack)) return end;
    const double part = ((node.x - from.x) * edge.x + (node.y - from.y) * edge.y) / square;
    if (!(part > 0 && part < 1)) return std::nullopt;
    return point3{from.x + part * edge.x, from.y + part * edge.y};
}

/// Takes elevations from the TIN, each walk starting where the last one ended.
class surface_probe {
public:
    std::optional<double> elevation_of_node(const point3& node) {
        check_memory_budget(last_.get());
        if (!move_to(node)) return std::nullopt;
        return gives_elevation(*last_) ? plane_z(*last_, node) : elevation_of_near_border(node);
    }

private:
    bool move_to(const point3& point) {
        tin_triangle* found = locate_surface_triangle(dtm.triangle_stack, point, last_.get());
        if (found) last_ = found;
        return found != nullptr;
    }

    std::optional<double> elevation_of_near_border(const point3& node) {
        const triangle_pin outside = last_;
        for (int i = 0; i < 3; ++i) {
            const std::optional<point3> place =
                place_on_edge(*outside->vertex[i], *outside->vertex[after(i)], node);
            if (place && move_to(*place) && gives_elevation(*last_)) return plane_z(*last_, *place);
        }
        return std::nullopt;
    }

    triangle_pin last_;
};

} // namespace

void elevate_grid_nodes(const grid_header& header, vertical_scaling scaling,
                        const pass_progress& progress, const node_callback& take) {
    const grid_axes axes{header};
    surface_probe surface;
    std::int64_t nodes_done = 0;
    for (int row = 0; row < header.rows; ++row) {
        for (int step = 0; step < header.columns; ++step) {
            const int column = row % 2 == 0 ? step : header.columns - 1 - step;
            const auto z = surface.elevation_of_node(grid_node_xy(row, column, axes));
            progress(++nodes_done, z.has_value());
            if (z && run.g_switch) plot_stub();
            take(row, column,
                 z ? (*z - scaling.base) * scaling.scale + scaling.base : no_elevation);
        }
    }
}

} // namespace qor
