#include "programs/olbrick/tin_conversion.h"

#include "platform/binary_file.h"
#include "platform/clock.h"
#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "programs/olbrick/default_values.h"
#include "programs/olbrick/dialogue.h"
#include "terrain/surface_renames.h"
#include "terrain/tin_check.h"
#include "terrain/tin_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace qor {
namespace {

constexpr double first_convertible_version = 10;
constexpr double first_version_with_surface_rec = 11;
/// Eight bytes that read as a version beyond this are not the start of a TIN.
constexpr double last_conceivable_version = 100;

using old_point_rec = short_point_record;

struct old_triangle_rec {
    std::array<std::int16_t, 3> vertex{};
    std::array<std::int32_t, 3> link{};
    std::array<std::uint8_t, 3> twin{};
    std::array<std::uint8_t, 3> edge_flags{};
    std::uint8_t flags = 0;
};

template <class Io> constexpr void transfer(Io& io, old_triangle_rec& t) {
    io(t.vertex, t.link, t.twin, t.edge_flags, t.flags);
}

constexpr std::int64_t old_point_size = layout_size<old_point_rec>;
constexpr std::int64_t old_triangle_size = layout_size<old_triangle_rec>;
static_assert(old_triangle_size == 25);

constexpr std::int64_t most_triangles =
    (std::numeric_limits<file_offset>::max() - first_triangle_offset) / triangle_record_size;

struct surface_paths {
    std::string base;
    std::string tin;
    std::string pnt;
};

surface_paths paths_of(std::string_view tin) {
    const std::string base{tin.substr(0, tin.rfind('.'))};
    return {base, std::string{tin}, base + ".pnt"};
}

struct old_surface {
    surface_paths paths;
    binary_file tin;
    binary_file pnt;
    dtm_header header;
    surface_rec record;
    std::int64_t point_count = 0;
    std::int64_t first_triangle = 0;
    std::int64_t triangle_count = 0;
};

// Each failure is reported where it is met, and is false from there on up.

bool failure(const std::string& text) {
    print_error_line("Error. " + text);
    return false;
}

bool not_opened(const std::string& path) {
    return failure("Unable to open file <" + path + ">");
}

bool bad_header(const std::string& path) {
    return failure("Reading DTM header in file <" + path + ">");
}

bool damaged(const std::string& path) {
    return failure("Damaged or incomplete DTM file <" + path + ">");
}

bool not_written() {
    return failure("Writing new DTM file. (Disk Full?)");
}

bool read_version(old_surface& old) {
    old.tin = binary_file{old.paths.tin, file_mode::read};
    if (!old.tin.is_open()) return not_opened(old.paths.tin);
    if (!read_value(old.tin, old.header)) return bad_header(old.paths.tin);

    double& version = old.header.version;
    if (std::abs(version) < 0.0001) version = first_version_with_surface_rec;
    if (version < first_convertible_version)
        return failure("Unable to convert Pre-Release 10 DTM File.");
    return version < last_conceivable_version || bad_header(old.paths.tin);
}

surface_rec new_surface_rec(std::int64_t point_count) {
    const std::int32_t now = clock_seconds();
    surface_rec record{.create_time = now,
                       .modified_time = now,
                       .point_slots = static_cast<std::int32_t>(point_count)};
    record.description = "Converted Release DTM File";
    return record;
}

bool read_rest_of_head(old_surface& old) {
    old.point_count = old.pnt.size() / old_point_size;
    if (old.header.version < first_version_with_surface_rec)
        old.record = new_surface_rec(old.point_count);
    else if (!read_value(old.tin, old.record))
        return bad_header(old.paths.tin);

    old.first_triangle = old.tin.tell();
    old.triangle_count = (old.tin.size() - old.first_triangle) / old_triangle_size;
    const bool cut_off = old.triangle_count == 0 && old.header.point_count != 0;
    return (!cut_off && old.triangle_count <= most_triangles) || damaged(old.paths.tin);
}

bool convert_points(old_surface& old, binary_file& pnt) {
    for (std::int64_t i = 0; i < old.point_count; ++i) {
        old_point_rec point;
        if (!read_value(old.pnt, point)) return damaged(old.paths.pnt);
        if (!write_value(pnt, point_record{point.position, point.number, point.count, point.flags}))
            return not_written();
    }
    return pnt.close() || not_written();
}

/// Where the triangle that `link` leads to will lie; none when no triangle lies there now.
std::optional<file_offset> rebased_link(const old_surface& old, std::int64_t link) {
    if (link == 0) return 0;
    const auto [index, remainder] = std::div(link - old.first_triangle, old_triangle_size);
    if (remainder != 0 || index < 0 || index >= old.triangle_count) return std::nullopt;
    return static_cast<file_offset>(first_triangle_offset + triangle_record_size * index);
}

bool convert_triangle(old_surface& old, binary_file& tin) {
    old_triangle_rec from;
    if (!read_value(old.tin, from)) return damaged(old.paths.tin);

    triangle_record to{.twin = from.twin, .edge_flags = from.edge_flags, .flags = from.flags};
    std::ranges::copy(from.vertex, to.vertex.begin());
    // A negative number marks a record as unused; the rest is whatever its last triangle left.
    const bool in_use = std::ranges::min(from.vertex) >= 0;
    for (int i = 0; i < 3; ++i) {
        const std::optional<file_offset> link = rebased_link(old, from.link[i]);
        to.link[i] = link.value_or(0);
        if (in_use && !link) return damaged(old.paths.tin);
        if (in_use && to.vertex[i] >= old.point_count) return damaged(old.paths.pnt);
    }
    return write_value(tin, to) || not_written();
}

bool convert_head_and_triangles(old_surface& old, binary_file& tin) {
    dtm_header header = old.header;
    header.version = tin_version;
    if (!write_value(tin, header) || !write_value(tin, old.record) || !tin.flush())
        return failure("Writing to converted DTM file. (Disk Full?)");

    for (std::int64_t i = 0; i < old.triangle_count; ++i)
        if (!convert_triangle(old, tin)) return false;
    return tin.close() || not_written();
}

/// The new pair of files, drafts until both are complete.
struct new_surface {
    surface_paths paths;
    draft_file tin{paths.tin};
    draft_file pnt{paths.pnt};
};

/// What every program would refuse to open is no conversion, and gets no new .tin: the old
/// surface stays as it was, as after any other damage.
bool passes_opening_check(const old_surface& old, const new_surface& draft) {
    binary_file tin{draft.tin.path(), file_mode::read};
    const int numbers = std::min(old.record.point_slots, old.header.point_pages * points_per_page);
    const auto stored =
        static_cast<int>(std::min<std::int64_t>(old.point_count, max_point_slots + 1));
    return find_tin_damage(tin, numbers, stored, empty_tin::allowed).what.empty() ||
           damaged(old.paths.tin);
}

bool convert_surface(old_surface& old, const new_surface& draft) {
    binary_file tin{draft.tin.path(), file_mode::create};
    if (!tin.is_open()) return not_opened(draft.paths.tin);
    binary_file pnt{draft.pnt.path(), file_mode::create};
    if (!pnt.is_open()) return not_opened(draft.paths.pnt);
    return read_rest_of_head(old) && convert_points(old, pnt) &&
           convert_head_and_triangles(old, tin) && passes_opening_check(old, draft);
}

bool copy_surface(old_surface& old, const new_surface& draft) {
    return (copy_file(old.tin, draft.tin.path()) && copy_file(old.pnt, draft.pnt.path())) ||
           not_written();
}

/// Both drafts or neither.
bool install(const new_surface& draft) {
    const draft_file* failed = replace_surface(draft.tin, draft.pnt, trim_file::kept);
    return failed == nullptr ||
           failure("Unable to put the new <" + failed->target() + "> in place");
}

/// The old pair is kept whole, as copies, before the surface is touched: a kill then leaves the
/// old surface or the new one beside it, and no recovery needs to know of the kept pair.
bool install_over_old(old_surface& old, const new_surface& draft) {
    const draft_file kept_tin{converted_tin_path(draft.paths.base)};
    const draft_file kept_pnt{converted_pnt_path(draft.paths.base)};
    const auto copied = [](binary_file& from, const std::string& path, const draft_file& copy) {
        return copy_file(from, copy.path()) ||
               failure("Unable to copy <" + path + "> to <" + copy.target() + ">");
    };
    if (!copied(old.tin, old.paths.tin, kept_tin) || !copied(old.pnt, old.paths.pnt, kept_pnt))
        return false;
    if (const draft_file* failed = keep_together(kept_tin, kept_pnt))
        return failure("Unable to put the copy <" + failed->target() + "> in place");
    return install(draft);
}

} // namespace

bool convert_tin_file(std::string_view source, std::string_view target) {
    old_surface old{paths_of(source)};
    if (!read_version(old)) return false;
    const bool current = old.header.version >= tin_version;
    const bool in_place = same_file(source, target);
    if (current && in_place) return true;

    old.pnt = binary_file{old.paths.pnt, file_mode::read};
    if (!old.pnt.is_open()) return not_opened(old.paths.pnt);
    new_surface draft{paths_of(target)};
    if (current) return copy_surface(old, draft) && install(draft);

    if (!convert_surface(old, draft)) return false;
    if (!(in_place ? install_over_old(old, draft) : install(draft))) return false;
    print_line("\tTIN Conversion Complete.");
    return true;
}

} // namespace qor
