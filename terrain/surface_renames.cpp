#include "terrain/surface_renames.h"

#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "platform/paths.h"
#include "terrain/tin_layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace qor {
namespace {

constexpr std::array set_aside_endings{".tin", ".pnt", ".trm"};

std::string path_of(std::string_view base, std::string_view ending) {
    return std::string{base}.append(ending);
}

/// Each of `from` that is there takes the place of its `to`.
void put_back(std::span<const std::array<std::string, 2>> moves) {
    for (const auto& [from, to] : moves)
        if (file_exists(from)) static_cast<void>(rename_file(from, to));
}

/// Whether the .pnt holds more records than the head of the .tin counts: points that an edit added
/// and that only its new .tin knows.
bool has_points_beyond_head(const std::string& tin, const std::string& pnt) {
    binary_file head{tin, file_mode::read};
    dtm_header header;
    surface_rec surface;
    if (!read_value(head, header) || !read_value(head, surface)) return false;
    const binary_file points{pnt, file_mode::read};
    return points.is_open() &&
           points.size() / static_cast<std::int64_t>(layout_size<point_record>) >
               surface.point_slots;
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
    const std::string tin = path_of(base, ".tin");
    const std::string pnt = path_of(base, ".pnt");
    const std::string new_tin = draft_file::path_for(tin);
    if (file_exists(tin)) {
        if (file_exists(new_tin) && !file_exists(draft_file::path_for(pnt)) &&
            has_points_beyond_head(tin, pnt))
            static_cast<void>(rename_file(new_tin, tin));
        return;
    }

    const std::string old_tin = set_aside_path(tin);
    // A build sets the old .pnt aside before its own comes, so that a .pnt beside an old .tin set
    // aside alone is the old one, put back by a recovery that was cut short.
    const bool new_pnt_in_place = file_exists(pnt) && !file_exists(draft_file::path_for(pnt)) &&
                                  (!file_exists(old_tin) || file_exists(set_aside_path(pnt)));
    if (file_exists(new_tin) && new_pnt_in_place) {
        if (!rename_file(new_tin, tin)) return;
        for (const char* ending : set_aside_endings)
            remove_file(set_aside_path(path_of(base, ending)));
        return;
    }

    if (file_exists(old_tin)) {
        std::vector<std::array<std::string, 2>> moves;
        for (const char* ending : set_aside_endings)
            moves.push_back({set_aside_path(path_of(base, ending)), path_of(base, ending)});
        // The .tin last, as a writer would, so that a kill here leaves the rule to be applied
        // again.
        std::ranges::reverse(moves);
        put_back(moves);
        return;
    }
    put_back(std::array{std::array{converted_pnt_path(base), pnt},
                        std::array{converted_tin_path(base), tin}});
}

} // namespace qor
