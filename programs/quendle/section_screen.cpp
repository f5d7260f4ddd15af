/*
 * Draws the console screens of a run and settles with the user what becomes of an incoming group
 * whose name is taken. The heading, group and section rows are fixed, so the steps of a run
 * overwrite one another's text in place. A question is drawn below them and its rows are blanked
 * once it is answered. The names pass through resolve_group_name, which may change the caller's
 * string before that caller looks up or appends the group.
 */
#include "programs/quendle/section_screen.h"

#include "platform/console.h"
#include "platform/text.h"
#include "support/field_editors.h"
#include "support/messages.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {
namespace {

constexpr std::string_view title = "Cross Section Generator";

constexpr int heading_row = 14;
constexpr int group_row = 16;
constexpr int section_row = 17;
constexpr int name_column = 34;
// The nine characters of "Section: " from column 25 end just before column 34, which is
// name_column; a longer label would run into the names.
constexpr screen_text name_labels[] = {{group_row, 25, "Group: "}, {section_row, 25, "Section: "}};

/// The question about a known group takes two rows, and a refused new name a third.
constexpr screen_area question_area{19, 5, 20, 78};
constexpr screen_area new_name_area{19, 5, 21, 78};
constexpr int question_column = 20;

void clear_question(const screen_area& area) {
    fill_area(area, label_colour);
    hide_cursor();
}

/// Neither answer is safe to assume: no would put the new sections over the old ones, and yes
/// needs a name. The text and the section file stay as they were.
void give_up_at_escape(const typed_answer& answer) {
    if (answer.escaped) fatal_error("User Abort");
}

// The question is 42 characters long, so from column 20 it ends just before the answer field at
// column 62. The rows are blanked before Escape is acted on.
bool ask_to_rename(const std::string& name) {
    const std::string notice = formatted("Group <%s>, already exists.", name.c_str());
    report_unwatched(plain_line(notice));
    show_label(19, question_column, notice);
    show_label(20, question_column, "Do you want to rename the group (Yes/No): ");
    const typed_answer answer = read_answer({20, 62, -4, edit_colour}, "Yes");
    clear_question(question_area);
    give_up_at_escape(answer);
    return is_yes(answer.text);
}

void refuse_name(std::string_view reason) {
    report_unwatched(reason);
    show_value(20, question_column, reason);
    show_value(21, question_column, "Press any key to continue.");
    wait_for_key();
}

// Asks until a name is neither empty nor taken. The answer is put in capitals because the names
// read from the text are too, and find_group_head compares them exactly.
std::string ask_new_name(const name_list& known) {
    for (;;) {
        show_label(19, question_column, "New group name: ");
        const typed_answer answer = read_answer({19, 35, -30, edit_colour}, "");
        give_up_at_escape(answer);
        std::string name = upper_case(answer.text);
        const bool taken = name_in_list(known, name);
        if (name.empty())
            refuse_name("Invalid group name.");
        else if (taken)
            refuse_name(formatted("Group name <%s> already exists.", name.c_str()));
        // Runs after a refusal as well as after a good name, so the next round starts on blank
        // rows.
        clear_question(new_name_area);
        if (!name.empty() && !taken) return name;
    }
}

} // namespace

void start_section_screen() {
    init_screen();
    if (run.g_switch) {
        load_program_colours();
        set_plot_scale();
    } else {
        show_title(title);
    }
}

void show_surface_screen() {
    if (run.g_switch) return;
    // A figure of the surface before would show behind a shorter one.
    show_title(title);
    show_surface_summary();
    show_label(heading_row, 28, title);
    show_labels(name_labels);
}

void show_scanning_heading() {
    show_label(heading_row, 26, "Scanning Cross section Input");
    show_labels(name_labels);
}

void show_cutting_heading() {
    if (run.g_switch) return;
    // The padded heading covers columns 24 to 55 and so wipes the scanning heading, which took 26
    // to 53.
    show_label(heading_row, 24, "    Cross Section Generation    ");
    const std::string blanks(25, ' ');
    show_value(group_row, name_column, blanks);
    show_value(section_row, name_column, blanks);
}

void show_section_names(std::string_view group, std::string_view section) {
    if (run.g_switch) return;
    // Padding and cutting to 30 characters lets a short name erase a longer one before it: "EAST"
    // is followed by 26 blanks.
    show_value(group_row, name_column, formatted("%-30.30s", std::string{group}.c_str()));
    show_value(section_row, name_column, formatted("%-30.30s", std::string{section}.c_str()));
}

// Answering no leaves `name` untouched, so the caller can still find the group to replace by it.
group_action resolve_group_name(name_list& known, std::string& name) {
    if (!name_in_list(known, name))
        append_name_node(known, name);
    else if (ask_to_rename(name))
        name = ask_new_name(known);
    else
        return group_action::replace;
    return group_action::add;
}

} // namespace qor
