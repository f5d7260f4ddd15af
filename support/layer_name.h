#pragma once

#include "platform/layout.h"

#include <string_view>

namespace qor {

/// A drawing layer's name as the files hold it.
using layer_name = fixed_text<32>;

/// True for a name that a drawing accepts: one or more letters, digits, "$", "-", "_" or bytes
/// from 128 on.
[[nodiscard]] bool check_layer_name(std::string_view name);

/// Puts a layer that was typed into a form in capitals and checks it. A bad one is reported as
/// "Invalid layer name <NAME>, for " followed by `purpose`.
[[nodiscard]] bool accept_layer_name(layer_name& layer, std::string_view purpose);

} // namespace qor
