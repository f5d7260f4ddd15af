#pragma once

// What a project adds to the picture of its drawings: the ranges that its options define, also
// those into which no triangle fell, and the faults of a surface, which no drawing holds.

#include "examples/dxb_reader.h"

#include <map>
#include <string>

namespace qor {

/// What the legend says of a layer beside its name, such as the elevations of a range.
struct layer_note {
    std::string text;
    bool range = false; ///< shown as a face, whether or not the drawing has any on it
};
using layer_notes = std::map<std::string, layer_note>;

/// The ranges of the project's defaults file at `path`, in their order, each as an item with no
/// points, so that the legend grades them all; their notes give the limits. The name of the fault
/// layer goes into `fault_layer`. Fails the run when the file cannot be read.
drawing range_layers(const std::string& path, layer_notes& notes, std::string& fault_layer);

/// The faults of the fault file at `path` as polylines on `layer`. Fails the run when the file
/// cannot be read.
drawing fault_lines(const std::string& path, const std::string& layer);

} // namespace qor
