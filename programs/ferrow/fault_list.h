#pragma once

// Where the user is in the list of faults, and how the keys move through it. A page is two columns
// of 13 entries, filled one after the other; pages that follow each other have an entry in common.
// The current fault is always on the page. Nothing here draws.

#include "support/keys.h"

#include <algorithm>
#include <optional>

namespace qor {

inline constexpr int list_rows = 13;
/// From the first entry of a full page to its last.
inline constexpr int page_span = 2 * list_rows - 1;

/// Faults are named by their place in the index. There is at least one.
struct fault_list {
    int count = 1;
    int page_first = 0;
    int current = 0;

    int page_last() const { return std::min(page_first + page_span, count - 1); }
};

/// The first page, with the first fault current.
fault_list reset_fault_list(int count);

// At either end of the list these go round to the other.

fault_list fault_list_up(fault_list list);
fault_list fault_list_down(fault_list list);
/// To the edge of the page, and from there one step over it.
fault_list fault_list_page_up(fault_list list);
fault_list fault_list_page_down(fault_list list);
/// To the same row of the neighbouring column. Nothing happens while one column is not full.
fault_list fault_list_left(fault_list list);
fault_list fault_list_right(fault_list list);

fault_list fault_list_home(fault_list list);
fault_list fault_list_end(fault_list list);

/// The list after the move of `key`; none for a key that is no move.
std::optional<fault_list> fault_list_after_key(fault_list list, key_code key);

/// The list without its current fault, which must not be the only one.
fault_list fault_list_after_delete(fault_list list);

} // namespace qor
