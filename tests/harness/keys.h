/*
 * Holds the keys as strings of the bytes that an xterm-like terminal sends, ready to be joined
 * into one input.
 */
#pragma once

// What a terminal sends for a key.

#include <string>

namespace qor::test::keys {

inline const std::string up = "\x1b[A";
inline const std::string down = "\x1b[B";
inline const std::string right = "\x1b[C";
inline const std::string left = "\x1b[D";
inline const std::string home = "\x1b[H";
inline const std::string end = "\x1b[F";
inline const std::string insert = "\x1b[2~";
inline const std::string shift_tab = "\x1b[Z";
// Two bytes: y is no hexadecimal digit, so the escape ends before it.
inline const std::string alt_y = "\x1by";
inline const std::string escape = "\x1b";
inline const std::string ctrl_d = "\x04";
inline const std::string f2 = "\x1bOQ";
inline const std::string f3 = "\x1bOR";
inline const std::string f4 = "\x1bOS";
inline const std::string f5 = "\x1b[15~";

} // namespace qor::test::keys
