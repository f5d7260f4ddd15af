#pragma once

// Running the viewer, and what its drawings should hold, worked out from the files of the TIN.

#include "tests/harness/drawing.h"
#include "tests/harness/sites.h"

#include <algorithm>

namespace qor::test {

using place = std::pair<double, double>;
using directed_edge = std::pair<place, place>;

inline place place_of(const point3& point) {
    return {point.x, point.y};
}

inline directed_edge undirected(const place& a, const place& b) {
    return std::minmax(a, b);
}

/// The edges of the inside triangles, each as its triangle runs along it.
inline std::set<directed_edge> inside_edges(const disk_tin& tin) {
    std::set<directed_edge> edges;
    for (const disk_triangle& t : tin.triangles)
        for (int i = 0; i < 3 && t.inside(); ++i)
            edges.emplace(place_of(tin.points[t.vertex[i]]),
                          place_of(tin.points[t.vertex[(i + 1) % 3]]));
    return edges;
}

class brovan_test : public surface_test {
public:
    brovan_test() {
        change_defaults([](project_defaults& d) { d.general.interactive = false; });
    }

    run_result brovan(std::vector<std::string> switches = {},
                      const run_options& options = {}) const {
        switches.insert(switches.begin(), {"site", "north"});
        return run_program("brovan", switches, options);
    }

    /// The drawing of a run that has to succeed.
    drawing view(const std::vector<std::string>& switches = {},
                 const run_options& options = {}) const {
        EXPECT_TRUE(succeeded(brovan(switches, options)));
        return read_drawing(file("northmsh.dxb"));
    }

    void choose(view_entity entity, bool tin_view, bool border_view) const {
        change_defaults([=](project_defaults& d) {
            d.tin.entity_type = entity;
            d.general.tin_view = tin_view;
            d.general.border_view = border_view;
        });
    }

    void patch_tin(std::size_t offset, const std::string& bytes) const {
        write("north.tin", patched(read("north.tin"), offset, bytes));
    }

    /// Marks the triangles whose centre `is_gone` as trimmed or deleted, by turns.
    disk_tin take_out(const std::function<bool(const point3&)>& is_gone) const {
        const disk_tin tin = stored_surface();
        std::string bytes = read("north.tin");
        for (const disk_triangle& t : tin.triangles) {
            const auto& [a, b, c] = t.vertex;
            const site& p = tin.points;
            if (is_gone({(p[a].x + p[b].x + p[c].x) / 3, (p[a].y + p[b].y + p[c].y) / 3}))
                bytes[t.offset + tin_layout::triangle::flags] |= static_cast<char>(
                    t.offset % 2 != 0 ? tin_layout::outside_bit : tin_layout::trimmed_bit);
        }
        write("north.tin", bytes);
        return stored_surface();
    }
};

} // namespace qor::test
