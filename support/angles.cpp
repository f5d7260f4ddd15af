#include "support/angles.h"

#include "platform/text.h"
#include "support/messages.h"
#include "support/screen.h"

#include <cmath>

namespace qor {
namespace {

constexpr std::string_view bad_degrees = "Degrees out of range.";
constexpr double no_bearing = 999;

struct angle_limits {
    double whole_degrees;
    double grads;
};
constexpr angle_limits full_turn{359, 400};
constexpr angle_limits right_angle{90, 100};

std::string_view packed_degrees_fault(double angle, double most_degrees) {
    // 0.30 is stored as 0.2999999..., which would read as 29 minutes and 100 seconds.
    constexpr double guard = 0.0000001;
    const double degrees = std::floor(angle);
    const double fraction = (angle - degrees) * 100;
    const double minutes = std::floor(fraction + guard);
    const double seconds = std::abs((fraction - minutes + guard) * 100);
    if (degrees < 0 || degrees > most_degrees) return bad_degrees;
    if (minutes >= 60) return "Minutes out of range.";
    if (seconds >= 60) return "Seconds out of range.";
    return {};
}

/// What is wrong with the angle; empty when nothing is.
std::string_view angle_fault(double angle, angle_limits limits) {
    if (angle_units == angle_notation::degrees)
        return packed_degrees_fault(angle, limits.whole_degrees);
    if (angle_units == angle_notation::grads && (angle < 0 || angle > limits.grads))
        return "Grads out of range. ";
    return {};
}

bool accept_unless(std::string_view fault, key_prompt prompt) {
    if (!fault.empty()) message_window(fault, prompt);
    return fault.empty();
}

} // namespace

bool check_angle(std::string_view text) {
    return accept_unless(angle_fault(std::abs(to_real(text)), full_turn), key_prompt::hidden);
}

bool check_quadrant_angle(std::string_view text) {
    return accept_unless(angle_fault(to_real(text), right_angle), key_prompt::hidden);
}

bool check_bearing_angle(std::string_view text) {
    const double angle = std::abs(to_real(text));
    if (angle == no_bearing) return true;
    const std::string_view fault = angle_fault(angle, full_turn);
    if (fault == bad_degrees) beep();
    return accept_unless(fault, key_prompt::shown);
}

} // namespace qor
