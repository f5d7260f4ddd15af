/*
 * Reads a .tin front to back and stops at the first record that cannot be read or is unsound. Each
 * linked edge of a triangle is tested by reading the record across it, so links are checked from
 * both sides. Triangles that pass mark their vertex numbers as used, and those marks then show
 * whether the surface is empty and whether the .pnt is long enough.
 */
#include "terrain/tin_check.h"

#include "platform/text.h"
#include "terrain/tin_layout.h"
#include "terrain/triangle.h"

#include <algorithm>

namespace qor {
namespace {

// In a file of 240 bytes, 192 qualifies but 223 does not, since that record would end at 254.
bool is_record_offset(binary_file& tin, std::int64_t offset) {
    return offset >= first_triangle_offset &&
           (offset - first_triangle_offset) % triangle_record_size == 0 &&
           offset + triangle_record_size <= tin.size();
}

/// Whether the record across `edge` has the same edge the other way round, and leads back.
bool is_joined(binary_file& tin, const triangle_record& record, file_offset offset, int edge) {
    // The range test must come before `twin` is used as an index. An edge from 5 to 9 here has to
    // run from 9 to 5 there.
    const int twin = record.twin[edge];
    triangle_record other;
    return twin <= 2 && is_record_offset(tin, record.link[edge]) &&
           read_value_at(tin, record.link[edge], other) && other.link[twin] == offset &&
           other.twin[twin] == edge && other.vertex[twin] == record.vertex[after(edge)] &&
           other.vertex[after(twin)] == record.vertex[edge];
}

bool is_sound(binary_file& tin, const triangle_record& record, file_offset offset, int numbers) {
    for (int edge = 0; edge < 3; ++edge) {
        const int from = record.vertex[edge];
        // Over the three edges this compares every pair of vertices. The bounds also keep the
        // later indexing of `used` in range.
        if (from < 0 || from >= numbers || from == record.vertex[after(edge)]) return false;
        // A link that was lost shows in the neighbour, which is then not led back to.
        if (record.link[edge] == 0) continue;
        if (!(record.edge_flags[edge] & EDGE_ON_DISK) || !is_joined(tin, record, offset, edge))
            return false;
    }
    return true;
}

} // namespace

tin_damage find_tin_damage(binary_file& tin, int numbers, int stored_points, empty_tin empty) {
    // Both come from the files, and may be anything.
    numbers = std::max(numbers, 0);
    // Keeps the start of the last search within `used`.
    stored_points = std::clamp(stored_points, 0, numbers);
    tin_damage found{.used = std::vector<bool>(numbers)};
    for (file_offset offset = first_triangle_offset; is_record_offset(tin, offset);
         offset += triangle_record_size) {
        triangle_record record;
        if (!read_value_at(tin, offset, record)) {
            found.what = formatted("its .tin cannot be read at byte %d", offset);
            return found;
        }
        if (is_free_slot(record)) continue;
        if (!is_sound(tin, record, offset, numbers)) {
            found.what = formatted("bad triangle at byte %d of its .tin", offset);
            return found;
        }
        for (const int number : record.vertex)
            found.used[number] = true;
    }
    if (empty == empty_tin::damaged && std::ranges::count(found.used, true) == 0)
        found.what = "its .tin holds no triangle";
    // With 12 stored points and a triangle using number 14, this stops at 14.
    const auto beyond =
        std::ranges::find(found.used.begin() + stored_points, found.used.end(), true);
    if (found.what.empty() && beyond != found.used.end())
        found.what = formatted("its .pnt ends before point %d",
                               static_cast<int>(beyond - found.used.begin()));
    return found;
}

} // namespace qor
