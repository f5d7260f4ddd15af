/*
 * Computes the next position in a two-column list from the present one, without touching the
 * screen or the file. Each move returns a changed copy, and `fault_list_after_key` picks the move
 * that belongs to a key. The larger moves are built from the smaller ones: Page Up and Page Down
 * fall back on a single step at the edge of the page, and the column moves go through Home and End
 * when they run off the list.
 */
#include "programs/ferrow/fault_list.h"

namespace qor {
namespace {

int row_of(const fault_list& list, int fault) {
    return (fault - list.page_first) % list_rows;
}

bool in_second_column(const fault_list& list, int fault) {
    return fault - list.page_first >= list_rows;
}

bool at_last_fault(const fault_list& list) {
    return list.current == list.count - 1;
}

fault_list with_current(fault_list list, int fault) {
    list.current = fault;
    return list;
}

fault_list same_row_of_first_page(const fault_list& list) {
    return with_current(fault_list_home(list), row_of(list, list.current));
}

/// From the very first column to the very last, in the same row when that column reaches it.
fault_list round_to_last_column(const fault_list& list) {
    // With 20 faults and fault 3 current, the end is fault 19 in row 6; going back 3 rows gives
    // 16, row 3 of the second column. From fault 10 the difference is negative, so the move stops
    // at 19.
    fault_list end = fault_list_end(list);
    if (in_second_column(end, end.current))
        end.current -= std::max(row_of(end, end.current) - row_of(list, list.current), 0);
    return end;
}

} // namespace

fault_list reset_fault_list(int count) {
    return {.count = count};
}

fault_list fault_list_up(fault_list list) {
    if (list.current == 0) return fault_list_end(list);
    if (list.current == list.page_first) list.page_first = std::max(list.page_first - page_span, 0);
    return with_current(list, list.current - 1);
}

fault_list fault_list_down(fault_list list) {
    if (at_last_fault(list)) return fault_list_home(list);
    if (list.current == list.page_last()) list.page_first = list.current;
    return with_current(list, list.current + 1);
}

fault_list fault_list_page_up(fault_list list) {
    if (list.current == list.page_first) return fault_list_up(list);
    return with_current(list, list.page_first);
}

fault_list fault_list_page_down(fault_list list) {
    if (list.current == list.page_last()) return fault_list_down(list);
    return with_current(list, list.page_last());
}

// With a page from 14 and 17 current, the page moves to 1 and the current fault to 4, both times
// row 3. One more step would start the page before 0, so it goes to the first page instead, to
// fault 3.
fault_list fault_list_left(fault_list list) {
    if (list.count < list_rows) return list;
    if (!in_second_column(list, list.current)) {
        if (list.page_first == 0) return round_to_last_column(list);
        if (list.page_first < list_rows) return same_row_of_first_page(list);
        list.page_first -= list_rows;
    }
    return with_current(list, list.current - list_rows);
}

// With 40 faults, a page from 0 and 16 current, the page moves to 13 and 29 becomes current, again
// row 3 of the second column. Where the next column is too short for the row, the last fault is
// taken.
fault_list fault_list_right(fault_list list) {
    if (list.count < list_rows) return list;
    if (at_last_fault(list) || !in_second_column(list, list.page_last()))
        return same_row_of_first_page(list);
    if (in_second_column(list, list.current)) {
        if (list.count <= page_span) return with_current(list, list.current - list_rows);
        if (list.page_last() == list.count - 1) return same_row_of_first_page(list);
        list.page_first += list_rows;
    }
    return with_current(list, std::min(list.current + list_rows, list.count - 1));
}

fault_list fault_list_home(fault_list list) {
    return reset_fault_list(list.count);
}

fault_list fault_list_end(fault_list list) {
    if (at_last_fault(list)) return list;
    if (list.count > page_span) list.page_first = list.count - 1 - page_span;
    return with_current(list, list.count - 1);
}

// An empty result differs from an unchanged list: Left with 5 faults is still a move, but changes
// nothing.
std::optional<fault_list> fault_list_after_key(fault_list list, key_code key) {
    switch (key) {
    case key_up:
    case key_shift_tab: return fault_list_up(list);
    case key_down:
    case key_tab: return fault_list_down(list);
    case key_page_up: return fault_list_page_up(list);
    case key_page_down: return fault_list_page_down(list);
    case key_left: return fault_list_left(list);
    case key_right: return fault_list_right(list);
    case key_home: return fault_list_home(list);
    case key_end: return fault_list_end(list);
    default: return std::nullopt;
    }
}

// With 26 faults and a page that holds only fault 25, deleting it makes 24 current. That lies
// before the page, which therefore goes back to 0.
fault_list fault_list_after_delete(fault_list list) {
    --list.count;
    list.current = std::min(list.current, list.count - 1);
    if (list.current >= list.page_first) return list;
    list.page_first = std::max(list.page_first - page_span, 0);
    return list;
}

} // namespace qor
