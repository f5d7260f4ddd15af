#pragma once

#include <cstdint>
#include <string>

namespace qor {

/// Seconds since 1970, in the 32 bits that the files have for them.
std::int32_t clock_seconds();

/// The local time in 24 characters, as in "Mon Dec 21 04:53:05 1992".
std::string local_time_text();

/// Brings the terminal up to date and sleeps. Returns at once when there is no terminal, since
/// nobody is watching.
void hold_screen(int seconds);

} // namespace qor
