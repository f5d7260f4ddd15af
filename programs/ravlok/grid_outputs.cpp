#include "programs/ravlok/grid_outputs.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "programs/ravlok/grid_file.h"
#include "terrain/dxb.h"
#include "terrain/run.h"

namespace qor {

grid_outputs::draft::draft(data_file name)
    : target{get_fname(run.surface_name, name)}, scratch{target + "$new"} {
    if (!is_write_protected(target)) file = {scratch.path(), file_mode::create};
    if (!file.is_open()) fatal_error("Unable to open file " + target);
}

void grid_outputs::keep() {
    close_grid_file(grid_.file);
    dxb_close(drawing_.file);
    const auto check = [](bool done, const draft& output) {
        if (!done) fatal_error("Unable to replace file " + output.target);
    };
    for (const draft* output : {&drawing_, &grid_})
        check(output->scratch.get_ready_for(output->target), *output);

    const interrupt_pause undisturbed;
    for (const draft* output : {&drawing_, &grid_})
        check(rename_file(output->scratch.path(), output->target), *output);
}

} // namespace qor
