#include "terrain/surface_renames.h"

#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "platform/paths.h"
#include "terrain/tin_layout.h"

#include <array>
#include <vector>

namespace qor {
namespace {

constexpr std::array set_aside_endings{".tin", ".pnt", ".trm"};

std::string path_of(std::string_view base, std::string_view ending) {
    return std::string{base}.append(ending);
}

/// The names of one surface's files, and of those that its writers leave beside them.
struct surface_names {
    explicit surface_names(std::string_view surface)
        : base{surface}, tin{path_of(base, ".tin")}, pnt{path_of(base, ".pnt")},
          new_tin{draft_file::path_for(tin)}, new_pnt{draft_file::path_for(pnt)},
          old_tin{set_aside_path(tin)}, old_pnt{set_aside_path(pnt)} {}

    std::string base, tin, pnt, new_tin, new_pnt, old_tin, old_pnt;
};

/// Whether the .pnt holds more records than the head of the .tin counts: points that an edit added
/// and that only its new .tin knows.
bool has_points_beyond_head(const surface_names& names) {
    binary_file head{names.tin, file_mode::read};
    dtm_header header;
    surface_rec surface;
    if (!read_value(head, header) || !read_value(head, surface)) return false;
    const binary_file points{names.pnt, file_mode::read};
    return points.is_open() &&
           points.size() / static_cast<std::int64_t>(layout_size<point_record>) >
               surface.point_slots;
}

/// The .pnt in place is the new one: its draft has been renamed, and a build that set the old
/// .tin aside set the old .pnt aside before. A .pnt beside a .tin$old alone is the old one, which
/// a recovery that was cut short had put back.
bool new_pnt_in_place(const surface_names& names) {
    return file_exists(names.pnt) && !file_exists(names.new_pnt) &&
           (!file_exists(names.old_tin) || file_exists(names.old_pnt));
}

void put_new_tin_in_place(const surface_names& names) {
    if (!rename_file(names.new_tin, names.tin)) return;
    for (const char* ending : set_aside_endings)
        remove_file(set_aside_path(path_of(names.base, ending)));
}

/// Each file set aside that is there takes its place again, the .tin last, as a writer's would.
/// The pair that a conversion keeps for good comes back only while the conversion's drafts wait
/// beside it: without them, a surface whose files were removed by hand stays removed. Nothing is
/// put back over a file that is there.
void put_old_pair_back(const surface_names& names) {
    std::vector<std::array<std::string, 2>> moves;
    if (file_exists(names.old_tin)) {
        for (const char* ending : {".trm", ".pnt", ".tin"})
            moves.push_back(
                {set_aside_path(path_of(names.base, ending)), path_of(names.base, ending)});
    } else if (file_exists(names.new_tin) && file_exists(names.new_pnt)) {
        moves.push_back({converted_pnt_path(names.base), names.pnt});
        moves.push_back({converted_tin_path(names.base), names.tin});
    }
    for (const auto& [from, to] : moves)
        if (file_exists(from) && !file_exists(to) && !rename_file(from, to)) return;
}

} // namespace

std::string set_aside_path(std::string_view path) {
    return std::string{path}.append("$old");
}

std::string converted_tin_path(std::string_view base) {
    return path_of(base, ".old");
}

std::string converted_pnt_path(std::string_view base) {
    return path_of(base, "pnt.old");
}

void make_surface_whole(std::string_view base) {
    const surface_names names{base};
    const bool new_tin_ready = file_exists(names.new_tin);
    if (file_exists(names.tin)) {
        if (new_tin_ready && !file_exists(names.new_pnt) && has_points_beyond_head(names))
            static_cast<void>(rename_file(names.new_tin, names.tin));
    } else if (new_tin_ready && new_pnt_in_place(names)) {
        put_new_tin_in_place(names);
    } else {
        put_old_pair_back(names);
    }
}

} // namespace qor
