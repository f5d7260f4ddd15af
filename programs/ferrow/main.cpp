// ferrow, the fault editor: keeps the faults and breaklines of a surface. One run does one job.

#include "platform/console.h"
#include "platform/process.h"
#include "platform/text.h"
#include "programs/ferrow/dxf_export.h"
#include "programs/ferrow/editor.h"
#include "programs/ferrow/fault_store.h"
#include "programs/ferrow/point_faults.h"
#include "programs/ferrow/print_settings.h"
#include "programs/ferrow/text_import.h"
#include "programs/ferrow/window.h"
#include "support/messages.h"
#include "terrain/run.h"

namespace qor {
namespace {

/// In the order of their option numbers.
enum class job { edit, import_and_edit, erase, export_dxf, add_by_number, import_only, breaklines };

constexpr std::string_view help_text = "\n  Usage: ferrow <project name> <surface name> <option>"
                                       "\n  Options:"
                                       "\n     0.  Fault editor."
                                       "\n     1.  Create/add faults."
                                       "\n     2.  Delete faults."
                                       "\n     3.  Faults to dxf file."
                                       "\n     4.  Add faults by point number."
                                       "\n     5.  Add faults without screens."
                                       "\n     6.  Convert breaklines."
                                       "\n\n";

/// The faults that have just been added are kept, whatever becomes of the editing. A text without
/// faults leaves none to edit, which is no failure of the addition.
void edit_added_faults() {
    declare_work_saved({}, "The faults are added. The fault editor needs a keyboard.");
    if (has_faults_to_edit())
        fault_editor();
    else
        message(formatted("No faults in <%s> file", fault_file_path().c_str()));
}

/// Returns the result for the drawing program. A number that is no job's does nothing.
std::string do_job(job option) {
    switch (option) {
    case job::edit: fault_editor(); break;
    case job::import_and_edit:
        add_faults_from_text();
        edit_added_faults();
        break;
    case job::erase: delete_faults_screen(); break;
    case job::export_dxf: return faults_to_dxf();
    case job::add_by_number:
        add_faults_by_point_number();
        edit_added_faults();
        break;
    case job::import_only: add_faults_from_text(); break;
    case job::breaklines: convert_breaklines(); break;
    }
    return {};
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    if (args.size() > 1 && args[1] == "?") {
        console_print(help_text);
        exit_program(exit_failed);
    }
    parse_command_line(args);
    start_editor_screen();
    if (args.size() < 4)
        fatal_code(error_code::reading, "Usage: ferrow <project name> <surface name> <option>");

    const auto option = static_cast<job>(to_int(args[3]));
    no_screens =
        option == job::export_dxf || option == job::import_only || option == job::breaklines;
    draw_editor_window();
    load_print_settings();
    finish(do_job(option));
}
