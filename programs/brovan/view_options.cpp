/*
 * Turns the stored defaults into answers to what is drawn, in which entities and on which layers.
 * The answers are worked out from the shared `defaults` at each call, so a change made in the form
 * takes effect at once. The defaults have to be read first, as the later questions rely on a valid
 * entity type.
 */
#include "programs/brovan/view_options.h"

#include "platform/text.h"
#include "terrain/dtm.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {

void read_view_defaults() {
    read_defaults(defaults.general, defaults.tin);

    tin_block& tin = defaults.tin;
    // A value that is neither a face type nor a 3D type is either 2D lines already or unknown, so
    // both cases can be set alike.
    if (!draws_faces() && !draws_in_3d()) tin.entity_type = view_entity::lines_2d;
    if (tin.range_type != range_kind::slope) tin.range_type = range_kind::elevation;
}

bool draws_tin(view_scope scope) {
    return defaults.general.tin_view || scope == view_scope::redraw;
}

bool draws_border(view_scope scope) {
    return defaults.general.border_view && scope != view_scope::redraw;
}

bool draws_faces() {
    const view_entity entity = defaults.tin.entity_type;
    return entity == view_entity::faces_3d || entity == view_entity::solids_2d;
}

bool draws_skirts() {
    return defaults.general.skirts && defaults.tin.entity_type == view_entity::faces_3d;
}

bool draws_in_3d() {
    const view_entity entity = defaults.tin.entity_type;
    return entity == view_entity::lines_3d || entity == view_entity::faces_3d;
}

bool uses_ranges() {
    return defaults.general.range_view && draws_faces();
}

// Clamping keeps the span within the array whatever count was stored: 0 gives one range, 40 gives
// all 16.
std::span<view_range> ranges_in_use() {
    const std::span ranges{defaults.tin.ranges};
    return ranges.first(
        std::clamp<std::ptrdiff_t>(defaults.tin.range_count, 1, std::ssize(ranges)));
}

double base_elevation() {
    return defaults.tin.base_elevation == 0 ? dtm.header.min_z : defaults.tin.base_elevation;
}

// With base 100 and factor 2, a height of 110 becomes 100 + 10 * 2 = 120. A point at the base
// stays where it is.
point3 point_scaled(const point3& point) {
    const double base = base_elevation();
    return {point.x, point.y, base + (point.z - base) * defaults.tin.vertical_scale};
}

std::string result_text(view_scope scope) {
    std::string text = defaults.tin.tin_layer.str();
    if (scope == view_scope::redraw) {
        const auto& [min_x, min_y, max_x, max_y] = dtm.surface.edit_window;
        return formatted("%lf %lf\n%lf %lf\n%s", min_x, min_y, max_x, max_y, text.c_str());
    }

    const std::string border_layer = defaults.tin.border_layer.str();
    if (!draws_tin(scope)) return draws_border(scope) ? border_layer : "";
    // Ranges without a layer name are left out, since they would put an empty line into the list.
    if (uses_ranges())
        for (const view_range& range : ranges_in_use())
            if (!range.layer.str().empty()) text += '\n' + range.layer.str();
    if (draws_border(scope)) text += '\n' + border_layer;
    return text;
}

} // namespace qor
