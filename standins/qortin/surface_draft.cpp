#include "standins/qortin/surface_draft.h"

#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/surface_renames.h"

#include <string>
#include <string_view>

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
    const auto fail = [] {
        fatal_error(
            formatted("Unable to replace the files of surface %s", run.current_surface.c_str()));
    };
    // The slow steps first, so that the commit holds no signal back while it waits for the disk.
    if (!tin_.get_ready() || !pnt_.get_ready()) fail();
    const auto replace = [&] {
        if (replace_surface(tin_, pnt_, trim_file::removed)) fail();
    };
    if (commit_work({}, {}, {}, replace)) fail();
}

} // namespace qor
