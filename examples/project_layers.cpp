/*
 * Makes drawing items from a project's own files, so that they can be joined to items read from
 * drawings. Ranges become faces without points, which only carry a layer name into the legend, and
 * faults become open polylines. Input that cannot be read ends the run.
 */
#include "examples/project_layers.h"

#include "platform/process.h"
#include "platform/text.h"
#include "support/defaults.h"
#include "terrain/fault_file.h"

namespace qor {

drawing range_layers(const std::string& path, layer_notes& notes, std::string& fault_layer) {
    tin_block tin;
    if (!read_defaults_file(path, tin)) fail_run("Unable to read the options in <" + path + ">.");
    fault_layer = tin.fault_layer.str();

    const bool slope = tin.range_type == range_kind::slope;
    // A count of 0 still gives one range, and a count too large stops at the end of the array.
    const std::size_t count = std::clamp<std::size_t>(tin.range_count, 1, tin.ranges.size());
    drawing ranges;
    for (std::size_t i = 0; i < count; ++i) {
        const view_range& range = tin.ranges[i];
        const std::string layer = range.layer.str();
        if (layer.empty()) continue;
        ranges.push_back({.kind = item_kind::face3d, .layer = layer});
        // When two ranges share a layer, the later one's limits replace the earlier one's.
        notes[layer] = {formatted(slope ? "%g to %g %% slope" : "%g to %g", range.begin, range.end),
                        true};
    }
    return ranges;
}

drawing fault_lines(const std::string& path, const std::string& layer) {
    record_file records;
    fault_file_header header;
    drawing faults;
    const bool read =
        open_recfile(records, {path, file_mode::read}) && read_fault_file_header(records, header) &&
        for_each_fault(records, header, [&](const fault_line_header& fault) {
            drawing_item& line =
                faults.emplace_back(drawing_item{.kind = item_kind::polyline, .layer = layer});
            // The reference stays good here, as faults grows only at the next fault.
            if (!for_each_vertex(records, fault,
                                 [&](const point3& vertex) { line.points.push_back(vertex); }))
                fail_run("Unable to read the faults in <" + path + ">.");
        });
    if (!read) fail_run("Unable to read the faults in <" + path + ">.");
    return faults;
}

} // namespace qor
