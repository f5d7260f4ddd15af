#pragma once

// Seeded damage to a program's input: blind, or aimed at whatever looks like a field.

#include <optional>
#include <random>
#include <string>

namespace qor::test {

struct damage {
    std::string what;
    std::optional<std::string> bytes; ///< none: the file is missing
};

/// In round 0 the input is missing, in round 1 empty and in round 2 cut short; from then on
/// `random` chooses. `bytes` is not empty.
damage damaged(std::string bytes, int round, std::mt19937& random);

/// A word that a reader of numbers may stumble over.
std::string awkward_word(std::mt19937& random);

} // namespace qor::test
