/*
 * Runs two interactive screens, one for editing and one for deleting, through a single loop that a
 * constant `list_screen` configures. `run_list_screen` opens the fault file, then offers each key
 * to the list movement first and, when that declines it, to `act_on`. One `fault_browser` carries
 * the open file, its index and the place in the list through these functions. Changes go through
 * `change_in_place`, so they are in the file before the next key is read. An index emptied by a
 * deletion ends the loop and has the file removed.
 */
#include "programs/ferrow/editor.h"

#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "programs/ferrow/fault_views.h"
#include "programs/ferrow/print_menu.h"
#include "programs/ferrow/window.h"
#include "support/field_editors.h"
#include "support/forms.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {
namespace {

/// What sets the editor and the delete screen apart.
struct list_screen {
    screen_text name;
    std::span<const screen_text> key_lines;
    std::string_view last_prompt;
    // When false, F3 and F4 do nothing, though the screen is still redrawn after them.
    bool edits_and_prints;
    file_failure bad_header;
    file_failure no_faults;
};

constexpr screen_text editor_keys[] = {
    {22, 15, " F1: Help   F2: List   F3: Print   F4: Edit desc "},
    {23, 15, "         F5: Delete   ESC: Prev menu/quit        "},
};
constexpr list_screen editor_screen{
    .name = {1, 75, "MAIN"},
    .key_lines = editor_keys,
    .last_prompt = " Press any key to continue ",
    .edits_and_prints = true,
    .bad_header = {error_code::file_access, "Error in reading <%s> header"},
    .no_faults = {error_code::reading, "No faults in <%s> file"},
};

constexpr screen_text delete_keys[] = {
    {22, 11, " F1: Help   F2: List   F5: Delete fault line   ESC: Quit "},
};
constexpr list_screen delete_screen{
    .name = {1, 76, "DEL"},
    .key_lines = delete_keys,
    .last_prompt = "Press any key to continue...",
    .edits_and_prints = false,
    .bad_header = unable_to_read,
    .no_faults = {error_code::reading, "No faults to read in <%s> file"},
};

/// What a run that has changed the faults says when a question then finds no key.
constexpr std::string_view changes_saved =
    "The changes are saved. The fault editor needs a keyboard.";

void read_fault_index(fault_store& store) {
    show_plain(8, 6, "Loading faults... ");
    read_fault_index_quiet(store);
}

// The header's count only decides whether the index is read; the index decides whether there is a
// fault to show. With a count of 5 and a chain that ends after 3 faults, `read_fault_index` sets
// the count to 3, and the list is then made for 3 entries.
fault_browser open_faults(const list_screen& screen, std::string_view out_of_memory) {
    const out_of_memory_message no_room{out_of_memory};
    fault_browser faults{open_fault_store(
        fault_file_path(), {unable_to_open, unable_to_initialize, screen.bad_header})};
    if (faults.store.header.fault_count > 0) read_fault_index(faults.store);
    if (faults.store.index.empty()) fail_on(faults.store.path, screen.no_faults);
    faults.list = reset_fault_list(faults.store.header.fault_count);
    return faults;
}

void draw_screen(const list_screen& screen, const fault_browser& faults) {
    const fault_file_header& header = faults.store.header;
    clear_area(heading_area);
    show_accented(1, 1,
                  formatted(" Current project: %s              # of faults: %u ",
                            header.project.str().c_str(),
                            static_cast<unsigned>(header.fault_count)));
    show_accented(screen.name.row, screen.name.column, screen.name.text);
    show_accented(2, 1,
                  formatted(" Surface fault description: %s ", header.description.str().c_str()));
    show_fault_title(faults);
    draw_fault_list(faults);
    clear_area(key_area);
    for (const screen_text& line : screen.key_lines)
        show_keys(line.row, line.column, line.text);
}

void edit_descriptions(fault_browser& faults) {
    clear_area(work_area);
    show_accented(1, 72, "ED DESC");
    // The form edits this entry through the reference, so the index must not be read again before
    // `store_descriptions` has taken the text from it.
    fault_index_entry& entry = faults.store.index[faults.list.current];
    const form_row rows[] = {
        {8, 5, "Surface fault description: ", text_field(faults.store.header.description, -29)},
        {9, 5, "Current fault description: ", text_field(entry.description, -29)},
    };
    run_form(rows, {.label = normal_colour, .edit = accent_colour, .display = normal_colour});
    change_in_place(
        faults.store, [&faults] { store_descriptions(faults.store, faults.list.current); },
        changes_saved);
}

bool confirm_delete(const fault_browser& faults) {
    constexpr screen_area box{10, 5, 15, 68};
    const saved_window covered{box};
    clear_area(box);
    draw_box(box, " Delete Confirmation ", main_window_colours());
    show_accented(12, 7, formatted(" Delete fault: #%d? (Yes/No) <N> ", faults.current().number));
    return is_yes(read_line({12, 44, 2, accent_colour}));
}

// Once the change is made, `delete_fault` has read the index anew, while the list still counts the
// deleted fault. With 5 faults and the last one, 4, current, the list becomes 4 long with 3
// current. After the only fault the list is left as it was, and must not be drawn any more.
void delete_current_fault(fault_browser& faults) {
    clear_area(key_area);
    show_accented(22, 8, " Deleting fault...");
    change_in_place(
        faults.store, [&faults] { delete_fault(faults.store, faults.list.current); },
        changes_saved);
    if (!faults.store.index.empty()) faults.list = fault_list_after_delete(faults.list);
}

void remove_emptied_file(const list_screen& screen, fault_store& store) {
    show_accented(8, 10, "All faults are deleted.");
    show_accented(9, 10, formatted("Deleting %s file", store.path.c_str()));
    change_in_place(store,
                    [&store] {
                        // Closed before the removal, as some platforms refuse to delete an open
                        // file. `change_in_place` sees that it is closed and skips its flush.
                        close_recfile(store.records);
                        if (!remove_file(store.path))
                            fail_on(store.path, {error_code::removing, "Can not remove <%s>"});
                    },
                    {});
    show_plain(10, 10, screen.last_prompt);
    wait_for_key();
}

void act_on(key_code key, const list_screen& screen, fault_browser& faults) {
    if (key == key_f1) key_help();
    if (key == key_f2 || key == key_enter) show_fault_vertices(faults);
    if (key == key_f3 && screen.edits_and_prints) print_menu(faults);
    if (key == key_f4 && screen.edits_and_prints) edit_descriptions(faults);
    if (key == key_f5 && confirm_delete(faults)) delete_current_fault(faults);
}

void run_list_screen(const list_screen& screen, std::string_view out_of_memory) {
    fault_browser faults = open_faults(screen, out_of_memory);
    draw_screen(screen, faults);
    for (key_code key = read_key(); key != key_escape; key = read_key()) {
        // A move has already redrawn what changed in the list, so only the title is left to bring
        // up to date.
        if (move_in_list(faults, key)) {
            show_fault_title(faults);
            continue;
        }
        act_on(key, screen, faults);
        // Checked before drawing, because the title needs a current entry. `remove_emptied_file`
        // closes the records itself, so this way out skips the call after the loop.
        if (faults.store.index.empty()) return remove_emptied_file(screen, faults.store);
        draw_screen(screen, faults);
    }
    close_recfile(faults.store.records);
}

} // namespace

void fault_editor() {
    run_list_screen(editor_screen,
                    formatted("Memory not allocated for <%s> file", fault_file_path().c_str()));
}

// Goes by the header's count alone and leaves the chain unread. A file that cannot be opened, or
// whose header cannot be read, ends the run here instead of giving false.
bool has_faults_to_edit() {
    const fault_store store = open_fault_store(
        fault_file_path(), {unable_to_open, unable_to_initialize, editor_screen.bad_header});
    return store.header.fault_count > 0;
}

void delete_faults_screen() {
    run_list_screen(delete_screen, "Memory not allocated");
}

} // namespace qor
