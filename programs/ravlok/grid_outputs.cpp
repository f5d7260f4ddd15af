#include "programs/ravlok/grid_outputs.h"

#include "programs/ravlok/grid_file.h"
#include "terrain/dxb.h"
#include "terrain/run.h"

namespace qor {

// The surface makes its grid again at any time, so a power cut may cost the grid and its drawing,
// and their hundred megabytes need not wait for the disk.
grid_outputs::output::output(data_file name)
    : draft{get_fname(run.surface_name, name), durability::cached}, file{draft.create()} {
    if (!file.is_open()) fatal_error("Unable to open file " + draft.target());
}

void grid_outputs::keep(std::string_view result) {
    close_grid_file(grid_.file);
    dxb_close(drawing_.file);
    if (const draft_file* failed = commit_work({&drawing_.draft, &grid_.draft}, result))
        fatal_error("Unable to replace file " + failed->target());
}

} // namespace qor
