#pragma once

// The entities of a DXF drawing in memory. A table says which groups each type of entity has;
// callers ask for a value by type and group and never see where it is kept.

#include "programs/tembris/dxf_groups.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace qor {

// clang-format off
enum class dxf_type {
    line, point, circle, arc, block, insert, attdef, attrib, polyline, vertex, seqend,
    line_3d, face_3d, trace, solid, text, dimension,
    other, ///< a type outside the table, of which only the groups that every type has are kept
};
// clang-format on

/// The type of exactly this name, when it is one of the table.
std::optional<dxf_type> dxf_type_named(std::string_view name);

/// A group code and the class of its value: double, int or std::string.
template <class Value> struct dxf_field { int code; };

namespace field {
inline constexpr dxf_field<std::string> name{0}, layer{8};
inline constexpr dxf_field<double> x{10}, y{20}, z{30}, end_x{11}, end_y{21};
inline constexpr dxf_field<double> elevation{38}, bulge{42};
inline constexpr dxf_field<double> extrusion_x{210}, extrusion_y{220}, extrusion_z{230};
inline constexpr dxf_field<int> attributes_follow{66}, paper_space{67}, flags{70};
} // namespace field

/// The bits of `field::flags`.
namespace polyline_flag {
inline constexpr int closed = 1; ///< for a mesh: in its M direction
inline constexpr int three_d = 8;
inline constexpr int mesh = 16;
inline constexpr int mesh_closed_in_n = 32;
inline constexpr int polyface = 64;
} // namespace polyline_flag

namespace vertex_flag {
inline constexpr int curve_fitted = 1;
inline constexpr int spline_fitted = 8;
inline constexpr int spline_frame = 16;
inline constexpr int three_d = 32;
inline constexpr int mesh = 64;
inline constexpr int polyface = 128; ///< without `mesh`: a face, whose coordinates mean nothing
} // namespace vertex_flag

/// Unlike a std::optional, an emptied slot keeps the room of its text for the next entity.
template <class Value> struct dxf_slot {
    Value value{};
    bool present = false;
};

struct dxf_entity_buffer {
    std::array<dxf_slot<double>, 60> numbers;
    std::array<dxf_slot<std::string>, 10> texts;
    std::array<dxf_slot<int>, 20> integers;
    dxf_type type = dxf_type::line;
};

/// None when the entity is not of `type`, the type has no such group, or it is not present.
/// `field::name` is present only when `dxf_set_field` has stored it.
template <class Value>
std::optional<Value> dxf_get_field(const dxf_entity_buffer& entity, dxf_type type,
                                   dxf_field<Value> field);

/// Makes the entity one of `type` and stores `value`; none clears the group. False when the type
/// has no such group.
template <class Value>
[[nodiscard]] bool dxf_set_field(dxf_entity_buffer& entity, dxf_type type, dxf_field<Value> field,
                                 const std::optional<std::type_identity_t<Value>>& value);

/// The flags of a POLYLINE or VERTEX; without the group none is set.
int dxf_flags(const dxf_entity_buffer& entity);

/// Makes the entity one of `type`, under the name that it was read with.
void name_entity(dxf_entity_buffer& entity, dxf_type type, std::string_view name);
/// Stores the reader's group, unless the entity's type has no such group.
void take_group(dxf_entity_buffer& entity, const dxf_reader& reader);
/// Puts out the entity's name, the groups that every type has, and then those of its own type.
void put_groups(const dxf_entity_buffer& entity, dxf_writer& writer);

/// Eight entities, known by number. An entity is read into the current one, which starts as a copy
/// of the last, the template: what is set there is the default of every entity read.
struct dxf_buffers {
    static constexpr int template_number = 7;

    std::array<dxf_entity_buffer, 8> entities;
    int current_number = 0;

    /// Any number but 0 to 7 ends the run.
    dxf_entity_buffer& operator[](int number);
    dxf_entity_buffer& current() { return (*this)[current_number]; }
};

/// Returns the number that was current before.
int dxf_select_buffer(dxf_buffers& buffers, int number);
/// Copies the template into the current buffer; false when that is the template itself.
bool dxf_reset_buffer(dxf_buffers& buffers);
void dxf_clear_buffer(dxf_buffers& buffers);
void dxf_copy_buffer(dxf_buffers& buffers, int to, int from);

/// Sets, in the template, one of the groups that every type has.
template <class Value>
[[nodiscard]] bool dxf_set_default(dxf_buffers& buffers, dxf_field<Value> field,
                                   const std::optional<std::type_identity_t<Value>>& value) {
    return dxf_set_field(buffers[dxf_buffers::template_number], dxf_type::seqend, field, value);
}

/// Prints an entity's numbers and texts on the console, by their slots.
void dxf_dump_entity(dxf_buffers& buffers, int number);

} // namespace qor
