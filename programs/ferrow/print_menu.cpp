/*
 * Runs the print menu as a loop over keys, working on the same list and current fault as the
 * editor. Both reports go through one helper that starts a job, lets a callback print the lines,
 * and then shows and ends it. Reports and the options form draw over the work area, so the loop
 * draws the list or the whole menu again after them.
 */
#include "programs/ferrow/print_menu.h"

#include "platform/text.h"
#include "programs/ferrow/print_job.h"
#include "programs/ferrow/print_settings.h"
#include "programs/ferrow/window.h"

namespace qor {
namespace {

void show_menu_heading(const fault_browser& faults) {
    clear_area(heading_area);
    show_accented(1, 74, "PRINT");
    show_fault_heading(faults);
}

void draw_menu(const fault_browser& faults) {
    show_menu_heading(faults);
    clear_fault_list(faults);
    clear_area(key_area);
    show_keys(22, 2,
              " F1: Help  F2: Print all  F3: Print indv  F4: Edit defaults  ESC: Prev menu ");
}

void print_fault(print_job& job, fault_store& store, const fault_line_header& fault) {
    job.print_line(formatted("Faultline: %d", fault.number));
    job.print_line(formatted("Description: %s", fault.description.str().c_str()));
    job.print_line("Vertice (X,Y,Z): ");
    // Each vertex is printed as it is read, so a long fault is never held in memory as a whole.
    read_vertices(store, fault, unable_to_read, [&job](const point3& vertex) {
        job.print_line(formatted("%lf  %lf  %lf", vertex.x, vertex.y, vertex.z));
    });
}

void print_report(const std::function<void(print_job&)>& print_lines) {
    print_job job;
    // Without an open output the callback does not run, and no fault is read for it.
    if (!job.start()) return;
    print_lines(job);
    job.show_print_output();
    job.end_print_job();
}

void print_all_faults(fault_store& store) {
    constexpr file_failure not_read{error_code::reading, "Error reading <%s> file"};
    clear_area(work_area);
    show_accented(1, 70, "PRINT ALL");
    show_accented(8, 10, "Printing all faultlines...");
    print_report([&](print_job& job) {
        // Follows the index and reads each header just before it is printed. The two empty lines
        // set the faults apart.
        for (const fault_index_entry& entry : store.index) {
            print_fault(job, store, read_fault(store, entry, not_read));
            job.print_line("");
            job.print_line("");
        }
    });
}

void print_one_fault(fault_store& store, const fault_index_entry& entry) {
    clear_area(work_area);
    show_accented(1, 70, "PRINT IND");
    show_plain(8, 10, formatted("Printing faultline %d...", entry.number));
    print_report(
        [&](print_job& job) { print_fault(job, store, read_fault(store, entry, unable_to_read)); });
}

void change_print_options() {
    show_accented(1, 70, " EDIT PRN");
    show_keys(4, 30, "Edit defaults");
    edit_print_options();
}

} // namespace

// The list must hold at least one fault, because `current()` indexes it without a check.
void print_menu(fault_browser& faults) {
    draw_menu(faults);
    for (key_code key = read_key(); key != key_escape; key = read_key()) {
        switch (key) {
        case key_enter:
            show_menu_heading(faults);
            show_fault_vertices(faults);
            break;
        case key_f1: key_help(); break;
        case key_f2:
            print_all_faults(faults.store);
            draw_fault_list(faults);
            break;
        case key_f3:
            print_one_fault(faults.store, faults.current());
            draw_fault_list(faults);
            break;
        case key_f4:
            change_print_options();
            // The options form clears the key area as well as the work area, so drawing the list
            // alone would leave the menu without its keys.
            draw_menu(faults);
            break;
        default:
            // A move changes the current fault, which the heading names. Keys that are no move
            // give false and are ignored.
            if (move_in_list(faults, key)) show_menu_heading(faults);
        }
    }
}

} // namespace qor
