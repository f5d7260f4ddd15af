#pragma once

#include "terrain/geometry.h"

#include <algorithm>
#include <vector>

namespace qor {

/// Finds, among many rectangles, the few that meet an area. It is quick when neighbours in the
/// sequence are neighbours in the plane, as the edges of a ring are.
class box_tree {
public:
    /// There must be at least one box.
    explicit box_tree(const std::vector<rectangle>& boxes) : nodes_(boxes.size()) {
        nodes_.insert(nodes_.end(), boxes.begin(), boxes.end());
        for (std::size_t node = boxes.size(); node-- > root;) {
            const rectangle& second = nodes_[2 * node + 1];
            nodes_[node] = nodes_[2 * node];
            widen(nodes_[node], {second.min_x, second.min_y});
            widen(nodes_[node], {second.max_x, second.max_y});
        }
    }

    const rectangle& extents() const { return nodes_[root]; }

    /// Calls `visit` with the place in the sequence of every box that meets `area`.
    template <class Visit> void for_each_meeting(const rectangle& area, const Visit& visit) const {
        descend(root, area, visit);
    }

private:
    static constexpr std::size_t root = 1;

    template <class Visit>
    void descend(std::size_t node, const rectangle& area, const Visit& visit) const {
        const rectangle& box = nodes_[node];
        if (box.max_x < area.min_x || area.max_x < box.min_x || box.max_y < area.min_y ||
            area.max_y < box.min_y)
            return;
        const std::size_t first_leaf = nodes_.size() / 2;
        if (node >= first_leaf) return visit(node - first_leaf);
        descend(2 * node, area, visit);
        descend(2 * node + 1, area, visit);
    }

    /// Node n spans the nodes 2 n and 2 n + 1; the second half holds the boxes themselves.
    std::vector<rectangle> nodes_;
};

} // namespace qor
