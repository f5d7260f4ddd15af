#include "standins/qortin/surface_draft.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
namespace {

std::string surface_file(std::string_view ending) {
    return get_fname(run.current_surface, ending);
}

std::string set_aside_name(const std::string& path) {
    return path + ".old";
}

binary_file create(const scratch_file& draft) {
    binary_file file{draft.path(), file_mode::create};
    if (!file.is_open()) fatal_error(formatted("Unable to open file %s", draft.path().c_str()));
    return file;
}

/// The .tin is the first to leave and the last to come, either way. Whenever the run may be
/// killed, no program will therefore open it beside the files of another build.
bool replace_surface(scratch_file& tin, scratch_file& pnt) {
    const interrupt_pause undisturbed;

    std::vector<std::string> earlier;
    const auto set_aside = [&earlier](std::string_view ending) {
        const std::string path = surface_file(ending);
        if (!file_exists(path)) return true;
        if (!rename_file(path, set_aside_name(path))) return false;
        earlier.push_back(path);
        return true;
    };
    const bool has_points = set_aside(".tin") && set_aside(".trm") && set_aside(".pnt") &&
                            pnt.keep_as(surface_file(".pnt"));
    if (has_points && tin.keep_as(surface_file(".tin"))) {
        for (const std::string_view ending : {".tin", ".trm", ".pnt"})
            remove_file(set_aside_name(surface_file(ending)));
        return true;
    }

    if (has_points) remove_file(surface_file(".pnt"));
    while (!earlier.empty() && rename_file(set_aside_name(earlier.back()), earlier.back()))
        earlier.pop_back();
    return false;
}

} // namespace

surface_draft::surface_draft() : tin_{surface_file(".tin.new")}, pnt_{surface_file(".pnt.new")} {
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
