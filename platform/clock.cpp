/*
 * Reads the system clock as a number or as text, and pauses the run while a terminal shows the
 * screen.
 */
#include "platform/clock.h"

#include "platform/console.h"
#include "platform/terminal.h"

#include <array>
#include <chrono>
#include <ctime>
#include <thread>

namespace qor {

std::int32_t clock_seconds() {
    return static_cast<std::int32_t>(std::time(nullptr));
}

std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    std::array<char, 32> text;
    // strftime returns the length it wrote, so the string takes just those characters of the
    // uninitialised array.
    return {text.data(),
            std::strftime(text.data(), text.size(), "%a %b %e %H:%M:%S %Y", std::localtime(&now))};
}

void hold_screen(int seconds) {
    if (!has_terminal()) return;
    refresh_terminal();
    std::this_thread::sleep_for(std::chrono::seconds{seconds});
}

} // namespace qor
