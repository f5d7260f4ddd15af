// qornew <project> [/B | /F]: sets up a project as the drawing side would, and prints where it lies
// on the host. With /B its programs show no forms. A project that has its defaults keeps them, but
// for its forms: /B switches them off and /F on.

#include "platform/console.h"
#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "programs/olbrick/default_values.h"
#include "support/checked_io.h"
#include "support/defaults.h"
#include "support/directories.h"
#include "terrain/run.h"

namespace qor {
namespace {

void check_project_name(const std::string& project) {
    // A dot too, since the project's name is also the stem of its files.
    if (project.empty() || leads_out_of_folder(project) || project.find('.') != std::string::npos)
        fail_run("Invalid project name <" + project + ">.");
    if (project == prototype_project)
        fail_run("The name <" + project + "> belongs to the prototype defaults.");
}

void create_directory(std::string_view path) {
    if (!make_directories(path)) fail_run("Unable to create directory <" + host_path(path) + ">.");
}

/// Shows or hides the forms of a project that has its defaults; every other option stays.
void switch_forms(const std::string& project, bool shown) {
    const std::string path = defaults_path(project);
    const draft_file draft{path};
    bool switched = get_defaults(defaults.general, project) && copy_file(path, draft.path());
    if (switched) {
        defaults.general.interactive = shown;
        binary_file file{draft.path(), file_mode::update};
        switched = file.is_open() &&
                   write_defaults_block(file, encode(defaults.general), general_block::type) &&
                   close_checked(file) && draft.keep();
    }
    if (!switched) fail_run("Unable to switch the forms of project <" + project + ">.");
    console_print_error("Project <" + project + "> exists already; its forms are now " +
                        (shown ? "on" : "off") + ".\n");
}

void create_defaults(const std::string& project, bool batch) {
    // In one file, so that the project has its forms switched off from its first moment.
    if (create_project_defaults(project, !batch)) return;
    // Left behind, it would count as the project's own at the next attempt.
    remove_file(defaults_path(project));
    console_print("\n");
    fail_run("Unable to create the defaults of project <" + project + ">.");
}

void set_up_project(const arguments& args) {
    const std::string forms = args.size() == 3 ? upper_case(args[2]) : "";
    const bool batch = forms == "/B";
    if (args.size() != 2 && !batch && forms != "/F") fail_run("Usage: qornew <project> [/B | /F]");
    const std::string& project = args[1];
    check_project_name(project);

    create_directory(points_dir);
    create_directory(project_directory(project));
    if (!file_exists(defaults_path(project)))
        create_defaults(project, batch);
    else if (!forms.empty())
        switch_forms(project, !batch);
    else
        console_print_error("Project <" + project + "> exists already and keeps its defaults.\n");
    console_print(host_path(data_dir() + project) + '\n');
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    // It takes a moment, and a project half set up or a success left unsaid would mislead: a
    // signal waits for the end, which it then never sees.
    const qor::interrupt_pause till_done;
    qor::set_up_project({argv, argv + argc});
    qor::exit_program(qor::exit_normal);
}
