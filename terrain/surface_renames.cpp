#include "terrain/surface_renames.h"

#include "platform/binary_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "terrain/tin_check.h"
#include "terrain/tin_layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace qor {
namespace {

constexpr std::array set_aside_endings{".tin", ".pnt", ".trm"};
constexpr std::int64_t point_size = layout_size<point_record>;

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

/// The records of the .pnt, or none when its length is not a whole number of them.
std::int64_t point_records(const surface_names& names) {
    const binary_file points{names.pnt, file_mode::read};
    if (!points.is_open() || points.size() % point_size != 0) return -1;
    return points.size() / point_size;
}

/// Whether the .pnt holds more records than the head of the .tin counts: points that an edit added
/// and that only its new .tin knows.
bool has_points_beyond_head(const surface_names& names) {
    binary_file head{names.tin, file_mode::read};
    dtm_header header;
    surface_rec surface;
    return read_value(head, header) && read_value(head, surface) &&
           point_records(names) > surface.point_slots;
}

/// Whether the .tin$new is whole for the .pnt in place (surface_renames.h). A kill may have caught
/// it at any byte, so the cheap tests come first.
bool is_whole_draft(const surface_names& names) {
    binary_file tin{names.new_tin, file_mode::read};
    dtm_header header;
    surface_rec surface;
    if (!read_value(tin, header) || !read_value(tin, surface)) return false;
    const bool head_fits = (tin.size() - first_triangle_offset) % triangle_record_size == 0 &&
                           header.version == tin_version && header.point_pages >= 1 &&
                           surface.point_slots >= 0 && surface.point_slots <= max_point_slots + 1 &&
                           surface.point_slots == point_records(names);
    if (!head_fits) return false;
    const int numbers = std::min(surface.point_slots, header.point_pages * points_per_page);
    return find_tin_damage(tin, numbers, surface.point_slots, empty_tin::allowed).what.empty();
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
/// Beside a .pnt$old, a .pnt can only be the new one of a build whose .tin did not come, and the
/// old one goes over it; nothing else is put back over a file that is there.
void put_old_pair_back(const surface_names& names) {
    if (!file_exists(names.old_tin)) return;
    for (const char* ending : {".trm", ".pnt", ".tin"}) {
        const std::string from = set_aside_path(path_of(names.base, ending));
        const std::string to = path_of(names.base, ending);
        if (file_exists(from) && (to == names.pnt || !file_exists(to)) && !rename_file(from, to))
            return;
    }
}

/// The path of the drafts' surface without an ending.
std::string base_of(const draft_file& tin) {
    const std::string& path = tin.target();
    return path.substr(0, path.rfind('.'));
}

/// A file set aside, or a draft put in place, which syncs the folder when its keep is forced.
struct renaming {
    std::string from;
    std::string to;
    const draft_file* draft = nullptr;

    bool carry_out() const { return draft ? draft->put_in_place() : rename_file(from, to); }
};

/// Carries out all of them, or takes back those that were done.
bool rename_all(std::span<const renaming> steps) {
    std::size_t done = 0;
    while (done < steps.size() && steps[done].carry_out())
        ++done;
    if (done == steps.size()) return true;
    while (done > 0 && rename_file(steps[done - 1].to, steps[done - 1].from))
        --done;
    return false;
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
        if (new_tin_ready && !file_exists(names.new_pnt) && has_points_beyond_head(names) &&
            is_whole_draft(names))
            static_cast<void>(rename_file(names.new_tin, names.tin));
    } else if (new_tin_ready && new_pnt_in_place(names) && is_whole_draft(names)) {
        put_new_tin_in_place(names);
    } else {
        put_old_pair_back(names);
    }
}

const draft_file* replace_surface(const draft_file& tin, const draft_file& pnt, trim_file trim) {
    for (const draft_file* draft : {&tin, &pnt})
        if (!draft->get_ready()) return draft;

    std::vector<std::string> earlier{tin.target(), pnt.target()};
    if (trim == trim_file::removed) earlier.push_back(base_of(tin) + ".trm");
    std::vector<renaming> steps;
    for (const std::string& path : earlier)
        if (file_exists(path)) steps.push_back({path, set_aside_path(path)});
    steps.push_back({pnt.path(), pnt.target(), &pnt});
    steps.push_back({tin.path(), tin.target(), &tin});

    const interrupt_pause undisturbed;
    if (!rename_all(steps)) return &tin;
    for (const std::string& path : earlier)
        remove_file(set_aside_path(path));
    return nullptr;
}

} // namespace qor
