/*
 * Keeps the TIN of one surface open and in memory at a time. select_surface answers a repeated
 * name from selection, a failed opening included, unless force is set; otherwise it drops the old
 * TIN before it opens the next.
 */
#include "terrain/surface.h"

#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/pageio.h"
#include "terrain/run.h"
#include "terrain/surface_renames.h"

namespace qor {

bool select_surface(std::string_view name, bool force) {
    if (!force && name == selection.last_selected_surface) return selection.opened;

    selection.last_selected_surface = name;
    // open_tin_files takes the surface from here, so this must be set before the call.
    run.current_surface = selection.last_selected_surface;
    free_dtm();
    close_tin_files();
    init_dtm();
    selection.opened = open_tin_files(file_mode::read);
    if (selection.opened) load_surface();
    return selection.opened;
}

tin_triangle& load_surface() {
    read_dtm_header(dtm.tin_file);
    init_dtm_mem();
    dtm.write_back_switch = false;
    return load_first_triangle();
}

bool surface_exists(std::string_view name) {
    make_surface_whole(get_fname(name, ""));
    const auto opens = [name](std::string_view ending) {
        return binary_file{get_fname(name, ending), file_mode::read}.is_open();
    };
    return opens(".tin") && opens(".pnt");
}

} // namespace qor
