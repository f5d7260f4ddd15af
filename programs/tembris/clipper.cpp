#include "programs/tembris/clipper.h"

#include "platform/console.h"
#include "platform/text.h"
#include "programs/tembris/dxf_places.h"
#include "terrain/run.h"

#include <optional>
#include <utility>

namespace qor {
namespace {

enum buffer_number : int {
    just_read = 0,
    previous_vertex = 1,
    polyline_header = 2,
    first_vertex = 3,
    made_here = 5,
};

constexpr long progress_step = 50;

point3 point_of(const dxf_entity_buffer& entity, dxf_field<double> x_field,
                dxf_field<double> y_field, std::string_view complaint) {
    const std::optional<double> x = dxf_get_field(entity, entity.type, x_field);
    const std::optional<double> y = dxf_get_field(entity, entity.type, y_field);
    if (!x || !y) fatal_code(error_code::bad_entity, complaint);
    return {*x, *y};
}

point3 place_of(const dxf_entity_buffer& entity) {
    return point_of(entity, field::x, field::y, "Reading Entity Fields.");
}

point3 insertion_place(const dxf_entity_buffer& insert) {
    const point3 place = place_of(insert);
    const double height = dxf_get_field(insert, dxf_type::insert, field::z).value_or(0);
    return plane_of(insert).to_world({place.x, place.y, height});
}

bool is_mesh(const dxf_entity_buffer& polyline) {
    return (dxf_flags(polyline) &
            (polyline_flag::mesh | polyline_flag::mesh_closed_in_n | polyline_flag::polyface)) != 0;
}

/// One that the fence decides on. On a sheet, everything is written as it came.
bool is_clipped_mesh(const dxf_entity_buffer& polyline) {
    return is_mesh(polyline) && !in_paper_space(polyline);
}

bool is_face(const dxf_entity_buffer& vertex) {
    return (dxf_flags(vertex) & (vertex_flag::polyface | vertex_flag::mesh)) ==
           vertex_flag::polyface;
}

/// The entities of a drawing, with the next one to be dealt with in the buffer `just_read`.
struct entity_source {
    dxf_files& dxf;
    std::optional<dxf_type> type;

    void advance() { type = dxf_read_entity(dxf); }
    const dxf_entity_buffer& entity() const { return dxf.buffers[just_read]; }
};

struct judged_point {
    point3 place;
    bool kept = false;
};

struct judged_segment {
    judged_point end;
    bool kept = false;
};

struct keeping_rule {
    const fence& area;
    placement kept_side;

    judged_point judge(const point3& p) const { return {p, point_in_pieces(area, p) == kept_side}; }

    judged_segment follow(const judged_point& from, const point3& to) const {
        const segment s{from.place, to};
        if (clear_of_fence(s, area)) return {{to, from.kept}, from.kept};
        const judged_point end = judge(to);
        return {end, from.kept || end.kept || segment_strays_to(kept_side, s, area)};
    }
};

/// A vertex in the plane of its polyline, and the bulge of the segment that it begins.
struct plane_vertex {
    point3 place;
    double bulge = 0;
};

/// The vertices of a polyline lie in its plane, at its elevation when it is a 2D one.
struct polyline_plane {
    object_plane plane;
    double elevation = 0;
    bool arcs = true;

    explicit polyline_plane(const dxf_entity_buffer& polyline)
        : plane{vertex_plane(polyline)}, elevation{stated_elevation(polyline)}, arcs{has_arcs(
                                                                                    polyline)} {}

    plane_vertex vertex(const dxf_entity_buffer& entity) const {
        const point3 place = place_of(entity);
        const std::optional<double> bulge = dxf_get_field(entity, dxf_type::vertex, field::bulge);
        return {{place.x, place.y, elevation}, arcs ? bulge.value_or(0) : 0};
    }

    /// The segment from one vertex to the next, judged where the drawing shows it: kept when any
    /// piece between the points that stand for it is.
    judged_segment follow(const keeping_rule& rule, const judged_point& start,
                          const plane_vertex& from, const plane_vertex& to) const {
        judged_segment whole{start};
        walk_segment(plane, from.place, to.place, from.bulge, [&](const point3& p) {
            const judged_segment piece = rule.follow(whole.end, p);
            whole = {piece.end, whole.kept || piece.kept};
        });
        return whole;
    }
};

/// Reads the drawing a second time, one mesh ahead of the clipper: the last vertex of a mesh may
/// decide on its first, and a mesh can be too large to hold.
class mesh_scout {
public:
    explicit mesh_scout(const std::string& path) {
        if (!dxf_open(dxf_, path) || !dxf_skip_to_entities(dxf_, dxf_header::skipped))
            fatal_code(error_code::reading);
        source_.advance();
    }

    bool next_mesh_is_kept(const keeping_rule& rule) {
        while (source_.type &&
               !(source_.type == dxf_type::polyline && is_clipped_mesh(source_.entity())))
            source_.advance();
        for (source_.advance(); source_.type == dxf_type::vertex; source_.advance())
            if (!is_face(source_.entity()) && rule.judge(place_of(source_.entity())).kept)
                return true;
        return false;
    }

private:
    dxf_files dxf_;
    entity_source source_{dxf_};
};

/// The routine for each type starts at its entity and leaves the source behind its followers.
class clipper {
public:
    clipper(dxf_files& dxf, const std::string& input_path, keeping_rule rule)
        : dxf_{dxf}, input_path_{input_path}, rule_{rule} {}

    void clip_all();

private:
    void clip_line();
    void clip_insert();
    void clip_mesh();
    void clip_polyline();
    void pass_on_whole(bool kept);

    void clip_vertices(bool closed, const polyline_plane& plane);
    bool advance_to_vertex();
    void begin_run();
    void extend_run(buffer_number vertex);
    void end_vertices();

    void pass_on(bool kept);
    void write_seqend();
    void write_marker(const std::string& name, std::string_view refusal);
    void write_clipped_entity(buffer_number buffer);
    void copy_clipped_entity();
    void count_written();

    dxf_files& dxf_;
    const std::string& input_path_;
    keeping_rule rule_;
    entity_source source_{dxf_};
    std::optional<mesh_scout> scout_;
    bool run_open_ = false; ///< a POLYLINE has been written, and its SEQEND has not
    bool on_sheet_ = false; ///< the entity and its followers are written as they came
    long written_ = 0;
};

void clipper::clip_all() {
    for (source_.advance(); source_.type;) {
        // The fence lies in the model.
        on_sheet_ = in_paper_space(source_.entity());
        switch (*source_.type) {
        case dxf_type::line:
        case dxf_type::line_3d: on_sheet_ ? pass_on(true) : clip_line(); break;
        case dxf_type::point:
            pass_on(on_sheet_ || rule_.judge(place_of(source_.entity())).kept);
            break;
        case dxf_type::insert: clip_insert(); break;
        case dxf_type::polyline:
            if (on_sheet_)
                pass_on_whole(true);
            else
                is_mesh(source_.entity()) ? clip_mesh() : clip_polyline();
            break;
        default: pass_on(on_sheet_);
        }
    }
    for (const char* name : {"ENDSEC", "EOF"})
        write_marker(name, "Bad Dxf Entity Field.");
}

void clipper::clip_line() {
    constexpr std::string_view complaint = "Reading 3dline Entity Fields.";
    const point3 from = point_of(source_.entity(), field::x, field::y, complaint);
    const point3 to = point_of(source_.entity(), field::end_x, field::end_y, complaint);
    pass_on(rule_.follow(rule_.judge(from), to).kept);
}

void clipper::clip_insert() {
    const bool kept = on_sheet_ || rule_.judge(insertion_place(source_.entity())).kept;
    const bool has_attributes =
        dxf_get_field(source_.entity(), dxf_type::insert, field::attributes_follow).value_or(0) !=
        0;
    pass_on(kept);
    if (!has_attributes) return;

    while (source_.type != dxf_type::seqend) {
        // Behind either of these, the next SEQEND would be theirs.
        if (!source_.type || source_.type == dxf_type::insert || source_.type == dxf_type::polyline)
            fatal_code(error_code::bad_entity, "Incomplete Block Reference.");
        pass_on(kept);
    }
    pass_on(kept);
}

void clipper::clip_mesh() {
    if (!scout_) scout_.emplace(input_path_);
    pass_on_whole(scout_->next_mesh_is_kept(rule_));
}

/// A polyline as it came, every vertex of it, or nothing.
void clipper::pass_on_whole(bool kept) {
    run_open_ = kept;
    do
        pass_on(kept);
    while (source_.type == dxf_type::vertex);
    end_vertices();
}

void clipper::clip_polyline() {
    // A run is never closed by its flag: the segment back to the first vertex is written out.
    const int flags = dxf_flags(source_.entity());
    const bool closed = (flags & polyline_flag::closed) != 0;
    dxf_copy_buffer(dxf_.buffers, polyline_header, just_read);
    if (closed && !dxf_set_field(dxf_.buffers[polyline_header], dxf_type::polyline, field::flags,
                                 flags & ~polyline_flag::closed))
        fatal_code(error_code::bad_entity);

    const polyline_plane plane{source_.entity()};
    if (advance_to_vertex()) clip_vertices(closed, plane);
    end_vertices();
}

/// Each segment is judged where the drawing shows it, an arc by the points that stand for it.
void clipper::clip_vertices(bool closed, const polyline_plane& plane) {
    const plane_vertex first = plane.vertex(source_.entity());
    const judged_point judged_first = rule_.judge(plane.plane.to_world(first.place));
    dxf_copy_buffer(dxf_.buffers, first_vertex, just_read);
    dxf_copy_buffer(dxf_.buffers, previous_vertex, just_read);
    if (judged_first.kept) begin_run();

    plane_vertex previous = first;
    judged_point judged_previous = judged_first;
    while (advance_to_vertex()) {
        const plane_vertex next = plane.vertex(source_.entity());
        const auto [vertex, kept] = plane.follow(rule_, judged_previous, previous, next);
        if (kept)
            extend_run(just_read);
        else if (run_open_)
            write_seqend();
        // A kept vertex is in a run already, and will begin no other.
        if (!vertex.kept) dxf_copy_buffer(dxf_.buffers, previous_vertex, just_read);
        previous = next;
        judged_previous = vertex;
    }
    if (closed && plane.follow(rule_, judged_previous, previous, first).kept)
        extend_run(first_vertex);
}

/// False behind the last vertex. The frame points of a spline are not on the line.
bool clipper::advance_to_vertex() {
    for (source_.advance(); source_.type == dxf_type::vertex; source_.advance())
        if ((dxf_flags(source_.entity()) & vertex_flag::spline_frame) == 0) return true;
    return false;
}

void clipper::begin_run() {
    write_clipped_entity(polyline_header);
    write_clipped_entity(previous_vertex);
    run_open_ = true;
}

void clipper::extend_run(buffer_number vertex) {
    if (!run_open_) begin_run();
    write_clipped_entity(vertex);
}

void clipper::end_vertices() {
    if (source_.type == dxf_type::seqend)
        pass_on(std::exchange(run_open_, false));
    else if (run_open_)
        write_seqend();
}

void clipper::pass_on(bool kept) {
    if (kept) on_sheet_ ? copy_clipped_entity() : write_clipped_entity(just_read);
    source_.advance();
}

void clipper::write_seqend() {
    write_marker("SEQEND", "Invalid DXF Entity Field.");
    run_open_ = false;
}

/// An entity that consists of its name.
void clipper::write_marker(const std::string& name, std::string_view refusal) {
    const int outer = dxf_select_buffer(dxf_.buffers, made_here);
    dxf_clear_buffer(dxf_.buffers);
    if (!dxf_set_field(dxf_.buffers.current(), dxf_type::seqend, field::name, name))
        fatal_code(error_code::bad_entity, refusal);
    write_clipped_entity(made_here);
    dxf_select_buffer(dxf_.buffers, outer);
}

void clipper::write_clipped_entity(buffer_number buffer) {
    count_written();
    if (!dxf_write_entity(dxf_, buffer)) fatal_code(error_code::writing, dxf_write_failure);
}

void clipper::copy_clipped_entity() {
    count_written();
    if (!dxf_copy_entity(dxf_)) fatal_code(error_code::writing, dxf_write_failure);
}

void clipper::count_written() {
    if (written_ % progress_step == 0)
        console_print(formatted("%cWriting Clipped AutoCAD Entity...%ld",
                                written_ == 0 ? '\n' : '\r', written_));
    ++written_;
}

} // namespace

void clip_entities(dxf_files& dxf, const std::string& input_path, const fence& area,
                   placement kept_side) {
    clipper{dxf, input_path, {area, kept_side}}.clip_all();
}

} // namespace qor
