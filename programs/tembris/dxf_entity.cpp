/*
 * Maps the group codes of each entity type to slots in three arrays of a buffer, one each for
 * texts, numbers and integers. The table of types is expanded once, at start-up, into layouts that
 * serve both reading and writing. Every access to a field by its code goes through the same
 * look-up, so a group that is read, changed and written stays in one slot. The order of the rows
 * must match the values of `dxf_type`, because a type is used directly as a row index.
 */
#include "programs/tembris/dxf_entity.h"

#include "platform/console.h"
#include "platform/text.h"
#include "terrain/run.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qor {
namespace {

/// Stands in a list of groups for a number slot that no group gets.
constexpr int free_slot = -1;

/// A type's own groups, in the order in which they are written and get the slots of their class.
/// The groups 71 to 74 of a VERTEX are the corners of a face in a polyface mesh.
struct entity_row {
    std::string_view name;
    std::vector<int> groups;
};

// clang-format off
const std::array<entity_row, 17> dxf_entity_table{{
    {"LINE",      {10, 20, 30, 11, 21, 31}},
    {"POINT",     {10, 20, 30, 50}},
    {"CIRCLE",    {10, 20, 30, 40}},
    {"ARC",       {10, 20, 30, 40, 50, 51}},
    {"BLOCK",     {2, 70, 10, 20, 30}},
    {"INSERT",    {66, 2, 10, 20, 30, 41, 42, 43, 50, 70, 71, 44, 45}},
    {"ATTDEF",    {10, 20, 30, 40, 1, 3, 2, 70, 73, 50, 41, 51, 7, 71, 72, 11, 21, 31}},
    {"ATTRIB",    {10, 20, 30, 40, 1, 2, 70, 73, 50, 41, 51, 7, 71, 72, 11, 21, 31}},
    {"POLYLINE",  {66, 70, 40, 41, 71, 72, 73, 74, 75, 10, 20, 30}},
    {"VERTEX",    {10, 20, 30, 40, 41, 42, 70, 50, 71, 72, 73, 74}},
    {"SEQEND",    {}},
    {"3DLINE",    {10, 20, 30, 11, 21, 31}},
    {"3DFACE",    {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}},
    {"TRACE",     {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, free_slot, 33}},
    {"SOLID",     {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, free_slot, 33}},
    {"TEXT",      {10, 20, 30, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31}},
    {"DIMENSION", {2, 10, 20, 30, 11, 21, 31, 12, 22, 32, 70, 1, 13, 23, 33, 14, 24, 34,
                   15, 25, 35, 16, 26, 36, 40, 50, 51}},
}};
// clang-format on

enum class group_class : std::uint8_t { text, number, integer };

// The class selects the array in the buffer and the slot is the index in it, so a text and a
// number may both have slot 0.
struct group_place {
    int code;
    group_class kind;
    std::uint8_t slot;
};

// The common groups take slots high in each array, while a type's own count up from 0. A row has
// room for 7 texts, 18 integers and 55 numbers before the two would collide.
constexpr std::uint8_t name_slot = 9;

/// What every type has, in the order of writing.
constexpr auto common_groups = std::to_array<group_place>({
    {field::name.code, group_class::text, name_slot},
    {field::paper_space.code, group_class::integer, 18},
    {8, group_class::text, 8},
    {6, group_class::text, 7},
    {62, group_class::integer, 19},
    {38, group_class::number, 59},
    {39, group_class::number, 58},
    {210, group_class::number, 57},
    {220, group_class::number, 56},
    {230, group_class::number, 55},
});

// Applies to the codes in the table's rows; the common groups state their class themselves.
// `free_slot` falls through to the numbers, which is how it uses up a number slot.
group_class class_of_listed(int code) {
    if (0 <= code && code <= 9) return group_class::text;
    return 60 <= code && code <= 79 ? group_class::integer : group_class::number;
}

/// All the groups of a type.
struct entity_layout {
    // The common groups come first, so the name leads when an entity is written.
    std::vector<group_place> in_order;
    // Indexed by the group code itself, so a code added to the table must stay below 240.
    std::array<std::optional<group_place>, 240> by_code;
};

entity_layout lay_out(const entity_row& row) {
    entity_layout layout{{common_groups.begin(), common_groups.end()}};
    std::array<std::uint8_t, 3> slots_given{};
    for (const int code : row.groups) {
        const group_class kind = class_of_listed(code);
        // Each class counts separately, and the count moves on even for `free_slot`. Group 33 thus
        // gets number slot 11 in a 3DFACE but 12 in a SOLID.
        const std::uint8_t slot = slots_given[static_cast<std::size_t>(kind)]++;
        if (code != free_slot) layout.in_order.push_back({code, kind, slot});
    }
    for (const group_place& place : layout.in_order)
        layout.by_code[place.code] = place;
    return layout;
}

/// Those of the table, and behind them that of `dxf_type::other`.
const auto entity_layouts = [] {
    // Filled after `dxf_entity_table` because it is defined below it in the same file; placed
    // above, it would be built from a table not yet constructed.
    std::array<entity_layout, dxf_entity_table.size() + 1> layouts;
    std::ranges::transform(dxf_entity_table, layouts.begin(), lay_out);
    // An empty row leaves just the common groups.
    layouts.back() = lay_out({});
    return layouts;
}();

// Null for a type without a layout or a code that the type does not have. A negative code becomes
// a huge one in the conversion and fails the size test.
const group_place* find_place(dxf_type type, std::size_t code) {
    const auto row = static_cast<std::size_t>(type);
    if (row >= entity_layouts.size()) return nullptr;
    const auto& places = entity_layouts[row].by_code;
    return code < places.size() && places[code] ? &*places[code] : nullptr;
}

/// Null when the type has no such group, or its values are of another class.
template <class Value, class Entity>
auto* find_slot(Entity& entity, dxf_type type, dxf_field<Value> field) {
    const group_place* place = find_place(type, field.code);
    // The class is compared first, so that a slot number is not applied to the wrong array: asking
    // for group 70 as a double gives null. A const entity yields a pointer to a const slot.
    const auto among = [&](auto& slots, group_class kind) {
        return place && place->kind == kind ? &slots[place->slot] : nullptr;
    };
    if constexpr (std::is_same_v<Value, double>) return among(entity.numbers, group_class::number);
    if constexpr (std::is_same_v<Value, int>) return among(entity.integers, group_class::integer);
    if constexpr (std::is_class_v<Value>) return among(entity.texts, group_class::text);
}

template <class Value> void fill(dxf_slot<Value>& slot, const Value& value) {
    slot.value = value;
    slot.present = true;
}

void check_buffer_number(int number) {
    if (number < 0 || number > dxf_buffers::template_number)
        fatal_code(error_code::other, "Invalid entity buffer number.");
}

} // namespace

// The name must match exactly. The row number is itself the type.
std::optional<dxf_type> dxf_type_named(std::string_view name) {
    for (std::size_t row = 0; row < dxf_entity_table.size(); ++row)
        if (dxf_entity_table[row].name == name) return static_cast<dxf_type>(row);
    return std::nullopt;
}

// Empty when the entity is of another type, the type has no such group, or the slot was not
// filled. The bodies of this template and the next are here, so other sources can use just the
// three value types instantiated below.
template <class Value>
std::optional<Value> dxf_get_field(const dxf_entity_buffer& entity, dxf_type type,
                                   dxf_field<Value> field) {
    const dxf_slot<Value>* slot = find_slot(entity, type, field);
    if (entity.type != type || !slot || !slot->present) return std::nullopt;
    return slot->value;
}

// An empty `value` erases the field. On failure the entity is untouched; on success it takes on
// `type`, but its other slots keep their contents, which the new type's layout may assign to
// different groups. Clear the buffer first when making an entity afresh.
template <class Value>
bool dxf_set_field(dxf_entity_buffer& entity, dxf_type type, dxf_field<Value> field,
                   const std::optional<std::type_identity_t<Value>>& value) {
    dxf_slot<Value>* slot = find_slot(entity, type, field);
    if (!slot) return false;
    entity.type = type;
    *slot = {value.value_or(Value{}), value.has_value()};
    return true;
}

// clang-format off
template std::optional<double> dxf_get_field(const dxf_entity_buffer&, dxf_type, dxf_field<double>);
template std::optional<int> dxf_get_field(const dxf_entity_buffer&, dxf_type, dxf_field<int>);
template std::optional<std::string> dxf_get_field(const dxf_entity_buffer&, dxf_type,
                                                  dxf_field<std::string>);
template bool dxf_set_field(dxf_entity_buffer&, dxf_type, dxf_field<double>,
                            const std::optional<double>&);
template bool dxf_set_field(dxf_entity_buffer&, dxf_type, dxf_field<int>,
                            const std::optional<int>&);
template bool dxf_set_field(dxf_entity_buffer&, dxf_type, dxf_field<std::string>,
                            const std::optional<std::string>&);
// clang-format on

int dxf_flags(const dxf_entity_buffer& entity) {
    // An absent group and a type that has none both give 0, so callers can test bits without
    // checking the type.
    return dxf_get_field(entity, entity.type, field::flags).value_or(0);
}

// The name is not marked as present, and `put_groups` writes it regardless.
void name_entity(dxf_entity_buffer& entity, dxf_type type, std::string_view name) {
    entity.type = type;
    entity.texts[name_slot].value = name;
}

// The type must be set beforehand, since it decides the slot. Groups that the layout lacks are
// dropped, and a repeated code overwrites the earlier value.
void take_group(dxf_entity_buffer& entity, const dxf_reader& reader) {
    const group_place* place = find_place(entity.type, reader.group().code);
    if (!place) return;
    switch (place->kind) {
    case group_class::text: return fill(entity.texts[place->slot], reader.group().value);
    case group_class::number: return fill(entity.numbers[place->slot], reader.number());
    case group_class::integer: return fill(entity.integers[place->slot], reader.integer());
    }
}

// Groups come out in the order of the layout, not in that of the input. The type must have a
// layout, as the index is not checked here.
void put_groups(const dxf_entity_buffer& entity, dxf_writer& writer) {
    for (const group_place& place :
         entity_layouts[static_cast<std::size_t>(entity.type)].in_order) {
        const auto put_from = [&](const auto& slots) {
            const auto& [value, present] = slots[place.slot];
            if (present || place.code == field::name.code) writer.put(place.code, value);
        };
        switch (place.kind) {
        case group_class::text: put_from(entity.texts); break;
        case group_class::number: put_from(entity.numbers); break;
        case group_class::integer: put_from(entity.integers); break;
        }
    }
}

dxf_entity_buffer& dxf_buffers::operator[](int number) {
    check_buffer_number(number);
    return entities[number];
}

// Returns the number selected before, so that a caller can restore it when done.
int dxf_select_buffer(dxf_buffers& buffers, int number) {
    check_buffer_number(number);
    return std::exchange(buffers.current_number, number);
}

// Copies the template buffer over the current one. When the template itself is current there is
// nothing to copy from, and the result is false.
bool dxf_reset_buffer(dxf_buffers& buffers) {
    if (buffers.current_number == dxf_buffers::template_number) return false;
    dxf_copy_buffer(buffers, buffers.current_number, dxf_buffers::template_number);
    return true;
}

// The type goes back to its default along with the slots, so it has to be set again before groups
// are taken.
void dxf_clear_buffer(dxf_buffers& buffers) {
    buffers.current() = {};
}

void dxf_copy_buffer(dxf_buffers& buffers, int to, int from) {
    buffers[to] = buffers[from];
}

void dxf_dump_entity(dxf_buffers& buffers, int number) {
    const dxf_entity_buffer& entity = buffers[number];
    console_print(formatted("New Entity: %s\n", entity.texts[name_slot].value.c_str()));
    // Counts empty slots too and runs on from the numbers into the texts. What is printed is
    // therefore a position and not a group code: the group 10 of a LINE appears as field 0.
    int position = 0;
    for (const auto& [value, present] : entity.numbers) {
        if (present) console_print(formatted("Field: %3d Val: %lf\n", position, value));
        ++position;
    }
    for (const auto& [value, present] : entity.texts) {
        if (present) console_print(formatted("Field: %3d Val: %s\n", position, value.c_str()));
        ++position;
    }
}

} // namespace qor
