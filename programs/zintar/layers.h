#pragma once

// The layers from which contours and points are taken.

#include "terrain/run.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// Names in capitals.
using layer_list = std::vector<std::string>;

/// With /F the layers of the project's layers.txt, otherwise those behind the surface on the
/// command line. None when neither is given: then every layer is taken.
std::optional<layer_list> chosen_layers(const arguments& args);

/// The name must match exactly, in its case too.
bool layer_in_list(std::string_view name, const layer_list& layers);

} // namespace qor
