// ferrow, the fault editor: keeps the faults and breaklines of a surface. One run does one job.

#include "platform/console.h"
#include "platform/process.h"
#include "platform/text.h"
#include "programs/ferrow/dxf_export.h"
#include "programs/ferrow/editor.h"
#include "programs/ferrow/fault_addition.h"
#include "programs/ferrow/fault_store.h"
#include "programs/ferrow/point_faults.h"
#include "programs/ferrow/print_settings.h"
#include "programs/ferrow/text_import.h"
#include "programs/ferrow/window.h"
#include "support/messages.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {
namespace {

/// In the order of their option numbers.
enum class job { edit, import_and_edit, erase, export_dxf, add_by_number, import_only, breaklines };
constexpr int job_count = 7;

constexpr std::string_view usage_text = "Usage: ferrow <project name> <surface name> <option>";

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

/// The job of an option written as one of their numbers. Any other ends the run before it has
/// done anything.
job chosen_job(const arguments& args) {
    if (args.size() < 4) fatal_code(error_code::reading, usage_text);
    const std::string_view option = args[3];
    const bool digits_only =
        !option.empty() && option.find_first_not_of("0123456789") == std::string_view::npos;
    // A leading zero changes no number: 05 is 5.
    const std::string_view number =
        digits_only ? option.substr(std::min(option.find_first_not_of('0'), option.size() - 1))
                    : "";
    if (number.size() != 1 || number[0] - '0' >= job_count)
        fatal_code(error_code::reading, usage_text);
    return static_cast<job>(number[0] - '0');
}

/// Returns the result for the drawing program.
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
        if (add_faults_by_point_number()) edit_added_faults();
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
    const job option = chosen_job(args);
    no_screens =
        option == job::export_dxf || option == job::import_only || option == job::breaklines;
    finish_torn_import(fault_file_path(), get_fname(run.surface_name, "flt.bak"));
    finish_torn_import(get_fname(run.surface_name, "brk.bin"),
                       get_fname(run.surface_name, "brk.bak"));
    draw_editor_window();
    load_print_settings();
    finish(do_job(option));
}
