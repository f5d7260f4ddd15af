#pragma once

// The points that a user names by typing an entry such as "5-7, 12 BM1".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// The names in `entry`, in order and with repeats. Its words are parted by commas and blanks. A
/// word with a dash is a range, and stands for the numbers from the one before its first dash to
/// the one behind it, as far as they are at most 32767; a missing number is 0.
/// Any other word is a name as it stands, or what `name_of` makes of it.
std::vector<std::string>
point_names(std::string_view entry,
            const std::function<std::string_view(std::string_view word)>& name_of = {});

} // namespace qor
