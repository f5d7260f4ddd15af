/*
 * Turns drawing items into the byte stream of a DXB file. The item functions pass an item code and
 * its operands to `write_fields`, which checks the coordinates, packs the fields in argument order
 * and writes them at once. No state is kept between calls, so the caller answers for the sequence:
 * header first, then items, then one end mark.
 */
#include "terrain/dxb.h"

#include "terrain/run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace qor {
namespace {

using namespace std::string_view_literals;

// The `sv` suffix keeps the closing zero, which belongs to the 19 characters of the sentinel; a
// length found by searching for a zero would lose it.
constexpr std::string_view sentinel = "AutoCAD DXB 1.0\r\n\x1A\0"sv;
constexpr std::int16_t real_numbers = 1;

using plan_point = std::array<double, 2>;

// These codes are fixed by the DXB format. Those above 127 need the unsigned type.
enum class item : std::uint8_t {
    end = 0,
    line = 1,
    solid = 11,
    seqend = 17,
    polyline = 19,
    vertex = 20,
    line3d = 21,
    face3d = 22,
    new_layer = 129,
    number_mode = 135,
    new_colour = 136,
};

void check(bool written) {
    if (!written) fatal_error("Error Writing to binary file.  Disk may be full.");
}

// Integers and item codes pass unchecked. For a plan point the elevation is already gone, so an
// infinite z does not stop a `dxb_line`, but it does stop a `dxb_line3d`.
template <class Field> bool is_drawable(const Field& field) {
    if constexpr (std::is_same_v<Field, point3>) return is_finite(field);
    if constexpr (std::is_same_v<Field, plan_point>) return is_finite({field[0], field[1]});
    if constexpr (std::is_same_v<Field, double>) return std::isfinite(field);
    return true;
}

/// All in one write: a grid drawing has a million faces.
template <class... Fields> void write_fields(binary_file& file, const Fields&... fields) {
    if (!(is_drawable(fields) && ...))
        fatal_error("A coordinate is out of range.  Check the vertical scale and base.");
    std::array<std::byte, (layout_size<Fields> + ...)> bytes;
    // The fold runs from left to right, and each field starts where the one before ended: a 3D
    // line is 1 byte of code and 48 of coordinates.
    auto end = bytes.begin();
    ((end = std::ranges::copy(encode(fields), end).out), ...);
    check(file.write(bytes));
}

plan_point in_plan(const point3& point) {
    return {point.x, point.y};
}

} // namespace

void dxb_header(binary_file& file) {
    check(write_characters(file, sentinel));
    write_fields(file, item::number_mode, real_numbers);
}

void dxb_end(binary_file& file) {
    write_fields(file, item::end);
    check(file.flush());
}

void dxb_close(binary_file& file) {
    // Writes the end mark itself, so calling `dxb_end` before this would put two into the file.
    dxb_end(file);
    check(file.close());
}

void dxb_layer(binary_file& file, std::string_view name) {
    write_fields(file, item::new_layer);
    // The name stops at its first zero, and exactly one zero is written behind it. Anything after
    // an earlier zero would be read as items.
    check(write_characters(file, name.substr(0, name.find('\0'))));
    write_fields(file, '\0');
}

void dxb_color(binary_file& file, std::int16_t colour_number) {
    write_fields(file, item::new_colour, colour_number);
}

void dxb_line(binary_file& file, const point3& a, const point3& b) {
    write_fields(file, item::line, in_plan(a), in_plan(b));
}

void dxb_line3d(binary_file& file, const point3& a, const point3& b) {
    write_fields(file, item::line3d, a, b);
}

void dxb_face3d(binary_file& file, const point3& p1, const point3& p2, const point3& p3,
                const point3& p4) {
    write_fields(file, item::face3d, p1, p2, p3, p4);
}

void dxb_solid(binary_file& file, const point3& p1, const point3& p2, const point3& p3,
               const point3& p4) {
    write_fields(file, item::solid, in_plan(p1), in_plan(p2), in_plan(p3), in_plan(p4));
}

// Only opens the polyline: its `dxb_vertex` calls and a `dxb_seqend` have to follow.
void dxb_polyline(binary_file& file, bool closed) {
    write_fields(file, item::polyline, std::int16_t{closed});
}

void dxb_vertex(binary_file& file, const point3& point) {
    write_fields(file, item::vertex, in_plan(point));
}

void dxb_seqend(binary_file& file) {
    write_fields(file, item::seqend);
}

void dxb_real(binary_file& file, double value) {
    write_fields(file, value);
}

void dxb_word(binary_file& file, std::int16_t value) {
    write_fields(file, value);
}

void dxb_xy(binary_file& file, const point3& point) {
    write_fields(file, in_plan(point));
}

void dxb_xyz(binary_file& file, const point3& point) {
    write_fields(file, point);
}

} // namespace qor
