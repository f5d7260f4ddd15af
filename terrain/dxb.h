#pragma once

// Writing a DXB drawing item by item. A write that fails ends the run.

#include "platform/binary_file.h"
#include "terrain/geometry.h"

#include <cstdint>
#include <string_view>

namespace qor {

/// The sentinel, and the switch to real numbers.
void dxb_header(binary_file& file);
/// The end mark. It flushes the file, so that a drawing that has its end is on the disk whole.
void dxb_end(binary_file& file);
/// `dxb_end`, and the file is closed.
void dxb_close(binary_file& file);

/// The items that follow go on this layer.
void dxb_layer(binary_file& file, std::string_view name);
void dxb_color(binary_file& file, std::int16_t colour_number);

void dxb_line(binary_file& file, const point3& a, const point3& b);
void dxb_line3d(binary_file& file, const point3& a, const point3& b);
void dxb_face3d(binary_file& file, const point3& p1, const point3& p2, const point3& p3,
                const point3& p4);
void dxb_solid(binary_file& file, const point3& p1, const point3& p2, const point3& p3,
               const point3& p4);

void dxb_polyline(binary_file& file, bool closed);
void dxb_vertex(binary_file& file, const point3& point);
void dxb_seqend(binary_file& file);

// The operands of items
void dxb_real(binary_file& file, double value);
void dxb_word(binary_file& file, std::int16_t value);
void dxb_xy(binary_file& file, const point3& point);
void dxb_xyz(binary_file& file, const point3& point);

} // namespace qor
