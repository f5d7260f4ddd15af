#include "programs/skelmir/edit_operations.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "programs/skelmir/edit_screens.h"
#include "terrain/deltri.h"
#include "terrain/deltri1.h"
#include "terrain/locate.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <optional>
#include <string>
#include <utility>

namespace qor {
namespace {

/// The number, from 0, by which a warning names the command that was counted last.
long command_number(const edit_counters& counters) {
    return counters.points_added + counters.segments_added + counters.segments_deleted +
           counters.skipped - 1;
}

tin_point& number_point(const point3& position) {
    if (dtm.surface.point_slots >= max_point_slots) {
        constexpr std::string_view no_number = "Insufficient memory to add point.";
        hold_status(no_number);
        fatal_error(no_number);
    }
    const out_of_memory_message no_room{"Out of RAM. Adding Points."};
    dtm.next_point_number = dtm.surface.point_slots++;
    return cache_point({position, dtm.next_point_number});
}

bool within_limits(const segment& line) {
    return contains(dtm.header.extents, line.first) && contains(dtm.header.extents, line.second);
}

/// Where the end of a segment lies in the TIN.
struct located_end {
    triangle_pin triangle; ///< none outside the frame
    point_pin vertex;      ///< of that triangle; none when a frame point is nearer
};

located_end locate_end(const point3& end, tin_triangle* start = nullptr) {
    triangle_list& stack = dtm.triangle_stack;
    const triangle_pin triangle{locate_surface_triangle(stack, end, start)};
    return {triangle, point_pin{triangle ? nearest_vertex(stack, end, triangle.get()) : nullptr}};
}

struct vertex_pair {
    point_pin first;
    point_pin second;
};

/// The vertices that a segment is to join, or after a warning none. No triangle stays pinned.
std::optional<vertex_pair> vertices_to_join(const segment& line, long command) {
    if (!within_limits(line)) {
        hold_status(
            formatted("Warning! Segment number %-ld outside TIN limits; not added", command));
        return std::nullopt;
    }
    const located_end first = locate_end(line.first);
    const located_end second = locate_end(line.second, first.triangle.get());
    if (first.vertex && second.vertex) return vertex_pair{first.vertex, second.vertex};

    if (!first.triangle || !second.triangle)
        hold_status(
            formatted("WARNING! Segment %-ld has an endpoint out of bounds - skipped", command));
    else
        hold_status(formatted("WARNING! Segment %-ld endpoint %-d not already in TIN - skipped",
                              command, first.vertex ? 1 : 0));
    return std::nullopt;
}

/// The edge of the triangle being visited that joins the centre of the fan to `end`.
std::optional<int> edge_to(const vertex_fan& fan, const tin_point& end) {
    if (fan->vertex[after(fan.corner())] == &end) return fan.corner();
    if (fan->vertex[before(fan.corner())] == &end) return before(fan.corner());
    return std::nullopt;
}

/// Takes a triangle out of the surface. One that was drawn goes into the edit window, so that a
/// redraw of the window clears it.
void take_out(tin_triangle& triangle) {
    if (is_surface(triangle)) track_change(triangle);
    triangle.flags |= TRI_OUTSIDE;
}

/// False when the vertices nearest to the ends have no edge between them.
bool take_out_beside(const segment& line) {
    const located_end first = locate_end(line.first);
    const located_end second = locate_end(line.second, first.triangle.get());
    if (!first.vertex || !second.vertex) return false;

    const triangle_pin start{
        locate_triangle(dtm.triangle_stack, *first.vertex, first.triangle.get())};
    if (!start) return false;
    // At the hull, a turn in one direction does not come to every triangle.
    for (const turn direction : {turn::counter_clockwise, turn::clockwise}) {
        for (vertex_fan fan{*start, *first.vertex, direction}; fan; ++fan) {
            const std::optional<int> edge = edge_to(fan, *second.vertex);
            if (!edge) continue;
            take_out(*fan);
            if (tin_triangle* across = load_neighbour(*fan, *edge)) take_out(*across);
            return true;
        }
    }
    return false;
}

/// What the warning for a segment that was not forced in says.
std::optional<std::string> refusal_of(breakline_result result, long command) {
    switch (result) {
    case breakline_result::inserted:
    case breakline_result::no_length: return std::nullopt;
    case breakline_result::through_vertex:
        return formatted("WARNING! Segment %-ld runs through a vertex - skipped", command);
    case breakline_result::too_many_triangles:
        return formatted("WARNING! Segment %-ld crosses too many triangles - skipped", command);
    case breakline_result::cannot_fill:
        return formatted("WARNING! Segment %-ld cannot be forced in - skipped", command);
    case breakline_result::crosses_fixed_edge:
        return formatted("WARNING! Segment %-ld crosses a fixed edge - skipped", command);
    }
    return std::nullopt;
}

} // namespace

void add_point(const point3& position, edit_counters& counters) {
    tin_point& point = number_point(position);
    // As in a build: without the switch, queries would take 1e20 for a height.
    if (is_null_elevation(point.z)) dtm.header.null_elev_switch = 1;
    show_counter(counter::points_added, ++counters.points_added);
    insert_pt(dtm.triangle_stack, point);
}

void add_segment(const segment& line, edit_counters& counters) {
    show_counter(counter::segments_added, ++counters.segments_added);
    const long command = command_number(counters);
    const std::optional<vertex_pair> ends = vertices_to_join(line, command);
    if (!ends || same_point(*ends->first, *ends->second)) return;
    const breakline_result result =
        insert_breakline(dtm.triangle_stack, *ends->first, *ends->second);
    if (const std::optional<std::string> refusal = refusal_of(result, command))
        hold_status(*refusal);
}

void delete_segment(const segment& line, edit_counters& counters) {
    show_counter(counter::segments_deleted, ++counters.segments_deleted);
    const long command = command_number(counters);
    if (!within_limits(line)) {
        hold_status(
            formatted("Warning! Segment number %-ld outside TIN limits; not deleted", command));
        return;
    }
    if (dtm.edit_window_tracking) {
        update_surface_extents(line.first);
        update_surface_extents(line.second);
    }
    if (!take_out_beside(line))
        hold_status(formatted("Segment number %-ld to be deleted not found", command));
}

void skip_command(edit_counters& counters, skipped_command why) {
    ++counters.skipped;
    const long command = command_number(counters);
    hold_status(why == skipped_command::unreadable
                    ? formatted("WARNING! Command %-ld cannot be read - skipped", command)
                    : formatted("WARNING! Command %-ld cannot be carried out - skipped", command));
}

void order_segment_ends(segment& line, const point3& third) {
    if (swept_angle(line.second, line.first, third, turn::counter_clockwise) < pi)
        std::swap(line.first, line.second);
}

} // namespace qor
