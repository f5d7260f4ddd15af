/*
 * Draws the fault list, the headings and the vertices of the current fault, and applies movement
 * keys to the list. An entry's look depends on `faults.list.current` at the moment of drawing, so
 * the list is changed first and drawn afterwards. `move_in_list` redraws two entries when the page
 * stays the same and the whole list otherwise. `show_fault_vertices` takes over the work area and
 * brings the list back when the reader is done.
 */
#include "programs/ferrow/fault_views.h"

#include "platform/text.h"
#include "programs/ferrow/window.h"

#include <span>
#include <utility>

namespace qor {
namespace {

constexpr help_line list_help[] = {
    {3, " [Left arrow]: ", "Moves cursor one column left "},
    {4, "[Right arrow]: ", "Moves cursor one column right "},
    {5, " [Down arrow]: ", "Moves cursor down one line "},
    {6, "   [Up arrow]: ", "Moves cursor up one line "},
    {8, "      PAGE UP: ", "Moves window listing up one page"},
    {9, "    PAGE DOWN: ", "Moves window listing down one page"},
    {10, "         HOME: ", "Moves cursor to first line"},
    {11, "          END: ", "Moves cursor to last line"},
    {13, "       RETURN: ", "Accepts entry or displays data"},
    {14, "          TAB: ", "Moves cursor down one line"},
    {15, "    Shift-TAB: ", "Moves cursor up one line"},
    {17, "          ESC: ", "Exits window"},
};

// With a page from 25, fault 41 has place 16: 3 rows below the top, in the right-hand column. The
// fault must be on the page, or it would be drawn over another entry's place.
void draw_entry(const fault_browser& faults, int fault) {
    const int place = fault - faults.list.page_first;
    const int row = work_area.top + place % list_rows;
    const int column = place < list_rows ? 5 : 40;
    const std::string text = formatted(" Fault: %d   ", faults.store.index[fault].number);
    if (fault == faults.list.current)
        show_accented(row, column, text);
    else
        show_plain(row, column, text);
}

// Needs `list.current` to be the new fault already, so that `draw_entry` gives the previous one
// the plain look and the new one the accent. Both must be on the page now shown.
void move_highlight(const fault_browser& faults, int previous) {
    draw_entry(faults, previous);
    draw_entry(faults, faults.list.current);
}

void page_through(std::span<const point3> vertices) {
    constexpr int first_row = 8;
    constexpr int prompt_row = work_area.bottom;

    int row = first_row;
    for (const point3& v : vertices) {
        // Tested before a vertex is drawn, so a page that the last vertex fills exactly gets the
        // closing prompt and no offer of more. A false answer leaves at once, without the closing
        // prompt.
        if (row == prompt_row) {
            if (!pause_for_reader(prompt_row, " Press any key for more vertices ")) return;
            clear_area({7, 1, 19, 78});
            row = first_row;
        }
        show_plain(row++, 5, formatted("%20.4lf     %20.4lf     %20.4lf", v.x, v.y, v.z));
    }
    pause_for_reader(prompt_row, " Press any key to continue ");
}

} // namespace

void draw_fault_list(const fault_browser& faults) {
    clear_area(work_area);
    for (int fault = faults.list.page_first; fault <= faults.list.page_last(); ++fault)
        draw_entry(faults, fault);
}

void clear_fault_list(const fault_browser& faults) {
    draw_fault_list(faults);
}

// A key that is no move leaves list and screen alone and gives false, which lets the caller try it
// as a command.
bool move_in_list(fault_browser& faults, key_code key) {
    const std::optional<fault_list> moved = fault_list_after_key(faults.list, key);
    if (!moved) return false;
    const fault_list before = std::exchange(faults.list, *moved);
    if (before.page_first == moved->page_first)
        move_highlight(faults, before.current);
    else
        draw_fault_list(faults);
    return true;
}

void show_fault_title(const fault_browser& faults) {
    const fault_index_entry& fault = faults.current();
    clear_area({3, 1, 4, 60});
    show_accented(3, 1, formatted(" Index: %d ", fault.number));
    show_accented(4, 1, formatted(" Description: %s ", fault.description.str().c_str()));
}

void show_fault_heading(const fault_browser& faults) {
    const fault_index_entry& fault = faults.current();
    clear_area({1, 1, 2, 60});
    show_accented(1, 5, formatted(" Index:  %d ", fault.number));
    show_accented(2, 5, formatted(" Description:  %s ", fault.description.str().c_str()));
}

void show_fault_vertices(fault_browser& faults) {
    clear_area({1, 1, 1, 70}); // the name of the screen stays
    clear_area({2, 1, 4, 78});
    clear_area(work_area);
    show_fault_heading(faults);

    const fault_line_header fault = read_fault(faults.store, faults.current(), unable_to_read);
    // All vertices are collected before the first is shown, so a chain that cannot be read ends
    // the run before any row appears. A fault without vertices goes straight back to the list.
    std::vector<point3> vertices;
    read_vertices(faults.store, fault, unable_to_read,
                  [&vertices](const point3& vertex) { vertices.push_back(vertex); });
    if (!vertices.empty()) {
        show_plain(6, 5,
                   is_proximity(fault) ? "Vertice coordinates (x,y,elevation):   Proximity"
                                       : "Vertice coordinates (x,y,elevation):");
        page_through(vertices);
    }
    draw_fault_list(faults);
}

void key_help() {
    show_help_window(list_help);
}

} // namespace qor
