/*
 * Lets the user edit the view defaults in a form and then, if faces are sorted by range, in pages
 * of up to eight ranges, and shows a summary of what will be drawn. The forms write straight into
 * the shared `defaults`; an accept function then checks the values, and a refusal brings the same
 * form back with what was typed. The blocks are stored after the last page has been accepted. The
 * screens share the same rows, so each clears what it has used before the next one is shown.
 */
#include "programs/brovan/view_screens.h"

#include "platform/text.h"
#include "support/messages.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <algorithm>
#include <vector>

namespace qor {
namespace {

constexpr int title_row = 13;
constexpr int first_form_row = 15;
constexpr int last_form_row = 22;
// Has to match the rows from `first_form_row` to `last_form_row`: 15 to 22 are eight.
constexpr int ranges_per_page = 8;

void clear_rows(int top, int bottom) {
    fill_area({top, 1, bottom, 78}, label_colour);
}

bool by_slope() {
    return defaults.tin.range_type == range_kind::slope;
}

// The form

void run_view_form() {
    // The fields are bound to the defaults themselves, so what is typed is in place before
    // `accept_view_form` looks at it.
    general_block& general = defaults.general;
    tin_block& tin = defaults.tin;
    const choice_list entity_types = cycle_choices({{"2D Lines ", "2D LINES"},
                                                    {"3D Lines ", "3D LINES"},
                                                    {"3D Faces ", "3D FACES"},
                                                    {"2D Solids", "2D SOLIDS"}});
    const choice_list range_types = cycle_choices({{"Slope", "Slope"}, {"Elev ", "Elev"}});
    const form_row rows[] = {
        {15, 5, "   TIN view: ", switch_field(general.tin_view)},
        {15, 33, "   TIN layer: ", text_field(tin.tin_layer, -30)},
        {16, 5, "Border view: ", switch_field(general.border_view)},
        {16, 33, "Border layer: ", text_field(tin.border_layer, -30)},
        {17, 5, "Entity type: ", choice_field(tin.entity_type, 10, entity_types)},
        {18, 5, "  3D skirts: ", switch_field(general.skirts)},
        {19, 5, "  Base elev: ", real_field(tin.base_elevation, -11, 4)},
        {19, 33, " Vert factor: ", real_field(tin.vertical_scale, 5, 2)},
        {20, 5, " Range view: ", switch_field(general.range_view)},
        {20, 33, "  Range type: ", choice_field(tin.range_type, 6, range_types)},
        {21, 5, "Number of ranges: ", int_field(tin.range_count, 3)},
    };
    run_form_or_abort(rows);
    tin.border_layer = upper_case(tin.border_layer.str());
    clear_rows(title_row, 21);
}

// Stops at the first value that is refused, so the user gets one complaint at a time.
bool accept_view_form() {
    tin_block& tin = defaults.tin;
    if (!accept_layer_name(tin.tin_layer, "the tin.") ||
        !accept_layer_name(tin.border_layer, "the tin border."))
        return false;
    // A factor of 0 would flatten the whole surface to the base elevation in `point_scaled`.
    if (tin.vertical_scale == 0) {
        message("Invalid vertical scale factor.  Must be non-zero.");
        return false;
    }
    // The range pages count up to this number and look each range up, so it must be within the
    // array before they run.
    if (tin.range_count < 1 || tin.range_count > std::ssize(tin.ranges)) {
        message(
            formatted("Invalid number of ranges <%d>, must be between 1 and 16.", tin.range_count));
        return false;
    }
    return true;
}

// The pages of the ranges. Each has the ranges from the number `first` to `last`.

view_range& range_numbered(int number) {
    // Ranges are numbered from 1 on the screen but from 0 in the array. A number outside it
    // throws.
    return defaults.tin.ranges.at(number - 1);
}

void run_range_page(int first, int last) {
    // The second page runs from 9 to 16, so its numbers are padded to two places to keep the
    // labels aligned.
    const int digits = first == 1 ? 1 : 2;
    std::vector<form_row> rows;
    for (int number = first; number <= last; ++number) {
        view_range& range = range_numbered(number);
        // Each page starts at the same row: range 9 on the page that begins with 9 lands on row
        // 15, range 16 on row 22.
        const int row = first_form_row + number - first;
        const std::string label = formatted("Range %*d Beg: ", digits, number);
        rows.push_back({row, 3, label, real_field(range.begin, -8, 2)});
        rows.push_back({row, 27, "End: ", real_field(range.end, -8, 2)});
        rows.push_back({row, 41, "Lyr: ", text_field(range.layer, -30)});
    }
    run_form_or_abort(rows);
    // Covers eight ranges even when `last` is lower. As `first` is 1 or 9, that stays within the
    // 16 ranges.
    for (view_range& range : std::span{&range_numbered(first), ranges_per_page})
        range.layer = upper_case(range.layer.str());
}

bool accept_range_page(int first, int last) {
    for (int number = first; number <= last; ++number)
        if (!accept_layer_name(range_numbered(number).layer, formatted("range %d.", number)))
            return false;
    return true;
}

// Ten ranges make two pages, 1 to 8 and 9 to 10. The title stands above both and is cleared at the
// end.
void edit_ranges() {
    show_label(title_row, 25,
               by_slope() ? "BROVAN Percent Slope Range Defaults"
                          : "BROVAN Elevation Range Defaults");
    const int count = defaults.tin.range_count;
    for (int first = 1; first <= count; first += ranges_per_page) {
        const int last = std::min(first + ranges_per_page - 1, count);
        do
            run_range_page(first, last);
        while (!accept_range_page(first, last));
        // The next page may have fewer rows, and those of this one would otherwise remain below
        // it.
        clear_rows(first_form_row, last_form_row);
    }
    clear_rows(title_row, last_form_row);
}

// The summary

void show_layer(int row, int column, const layer_name& layer) {
    show_label(row, column, "on layer ");
    show_value(row, column + 9, layer.str());
}

void show_scaling(int row) {
    // Flat entities are labelled without a scale, which matters to drawings with elevations.
    if (!draws_in_3d()) return;
    show_label(row, 5, "Vertical scale factor: ");
    show_value(row, 35, formatted("%5.2lf", defaults.tin.vertical_scale));
    show_label(row, 42, "from a base elevation of ");
    show_value(row, 67, formatted("%11.4lf", base_elevation()));
}

void show_tin_view_summary() {
    // Indexed by the value of `view_entity`, so the names must keep the order of that enumeration.
    // A value beyond the fourth throws.
    constexpr std::array entity_names{"2D Lines", "3D Lines", "3D Faces", "2D Solids"};
    show_label(14, 5, "Producing TIN view of ");
    show_value(14, 27, entity_names.at(static_cast<std::size_t>(defaults.tin.entity_type)));
    if (!uses_ranges()) {
        show_layer(14, 37, defaults.tin.tin_layer);
    } else if (by_slope()) {
        show_label(14, 37, "on slope range layers.");
        show_label(16, 5, "Producing the slope gradient view.");
    } else {
        show_label(14, 37, "on elevational range layers.");
        show_label(16, 5, "Producing the elevational gradient view.");
    }
    show_scaling(15);
}

void show_border_view_summary() {
    const char* lines = draws_in_3d() ? "3D Lines" : "2D Lines";
    show_label(18, 5, "Producing border view of ");
    // Skirts imply 3D faces as entity type, so this choice takes precedence over the line names.
    show_value(18, 30, draws_skirts() ? "3D Faces" : lines);
    show_layer(18, 39, defaults.tin.border_layer);
    show_scaling(19);
}

} // namespace

void edit_view_defaults() {
    clear_rows(title_row, 19);
    // The form clears its rows when it ends, so one that is refused gets its title back.
    do
        show_label(title_row, 32, "View TIN Defaults");
    while (run_view_form(), !accept_view_form());
    // The ranges are asked for only when they will be used, after the form has settled the entity
    // type, the range switch and the count.
    if (defaults.general.tin_view && uses_ranges()) edit_ranges();

    store_defaults(defaults.general, defaults.tin);
}

void show_view_summary(view_scope scope) {
    if (defaults.general.tin_view) show_tin_view_summary();
    if (draws_border(scope)) show_border_view_summary();
}

} // namespace qor
