#pragma once

// The checks of angle fields. Each takes the field's text and is true when it accepts the value;
// otherwise it has said why in a message window.

#include <string_view>

namespace qor {

enum class angle_notation {
    unchecked,
    degrees, ///< packed as DDD.MMSS
    grads,
};
inline angle_notation angle_units = angle_notation::unchecked;

/// Less than a full turn, of either sign.
[[nodiscard]] bool check_angle(std::string_view text);
/// From 0 to a right angle.
[[nodiscard]] bool check_quadrant_angle(std::string_view text);
/// As `check_angle`, but 999 stands for no value and always passes.
[[nodiscard]] bool check_bearing_angle(std::string_view text);

} // namespace qor
