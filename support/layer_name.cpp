/*
 * Checks layer names character by character, and puts typed ones in capitals first.
 */
#include "support/layer_name.h"

#include "platform/text.h"
#include "support/messages.h"

#include <algorithm>

namespace qor {
namespace {

// Takes an unsigned char so that bytes from 128 on do not compare as negative.
bool is_layer_character(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$' ||
           c == '-' || c == '_' || c >= 128;
}

} // namespace

bool check_layer_name(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, is_layer_character);
}

bool accept_layer_name(layer_name& layer, std::string_view purpose) {
    // The capitals are kept even when the check fails, and the message quotes them.
    layer = upper_case(layer.str());
    if (check_layer_name(layer.str())) return true;
    message(formatted("Invalid layer name <%s>, for ", layer.str().c_str()).append(purpose));
    return false;
}

} // namespace qor
