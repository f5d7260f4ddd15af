#include "standins/qortin/surface_draft.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/surface_renames.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
namespace {

std::string surface_file(std::string_view ending) {
    return get_fname(run.current_surface, ending);
}

/// Before the drafts take their names: a build that was killed may have left its new .tin among
/// them.
std::string whole_surface_file(std::string_view ending) {
    make_surface_whole(surface_file(""));
    return surface_file(ending);
}

binary_file create(const draft_file& draft) {
    binary_file file = draft.create();
    if (!file.is_open()) fatal_error(formatted("Unable to open file %s", draft.target().c_str()));
    return file;
}

struct renaming {
    std::string from;
    std::string to;
};

/// Carries out all of them, or takes back those that were done.
bool rename_all(std::span<const renaming> steps) {
    std::size_t done = 0;
    while (done < steps.size() && rename_file(steps[done].from, steps[done].to))
        ++done;
    if (done == steps.size()) return true;
    while (done > 0 && rename_file(steps[done - 1].to, steps[done - 1].from))
        --done;
    return false;
}

/// The .tin is the first to leave and the last to come. Whenever the run may be killed, no program
/// will therefore open it beside the files of another build, and the next to open the surface
/// finds it whole (surface_renames.h).
bool replace_surface(const draft_file& tin, const draft_file& pnt) {
    if (!tin.get_ready() || !pnt.get_ready()) return false;

    const std::array earlier{tin.target(), pnt.target(), surface_file(".trm")};
    std::vector<renaming> steps;
    for (const std::string& path : earlier)
        if (file_exists(path)) steps.push_back({path, set_aside_path(path)});
    steps.push_back({pnt.path(), pnt.target()});
    steps.push_back({tin.path(), tin.target()});

    const interrupt_pause undisturbed;
    if (!rename_all(steps)) return false;
    for (const std::string& path : earlier)
        remove_file(set_aside_path(path));
    return true;
}

} // namespace

surface_draft::surface_draft() : tin_{whole_surface_file(".tin")}, pnt_{surface_file(".pnt")} {
    dtm.tin_file = create(tin_);
    dtm.pnt_file = create(pnt_);
    write_dtm_header(dtm.tin_file);
}

void surface_draft::keep() {
    dtm.surface.point_slots = dtm.next_point_number;
    write_back_all();
    close_tin_files();
    if (!replace_surface(tin_, pnt_))
        fatal_error(
            formatted("Unable to replace the files of surface %s", run.current_surface.c_str()));
}

} // namespace qor
