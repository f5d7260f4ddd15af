// olbrick: brings the projects of the previous release, from every drive, into the data tree.
// It writes no status file; its exit code is 1 when anything failed.

#include "platform/console.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "programs/olbrick/default_values.h"
#include "programs/olbrick/dialogue.h"
#include "programs/olbrick/old_projects.h"
#include "support/defaults.h"
#include "support/directories.h"

#include <string>
#include <vector>

namespace qor {
namespace {

/// The directory that `path` lies in, or that it names when it ends with a backslash.
std::string up_to_last_backslash(const std::string& path) {
    return path.substr(0, path.rfind('\\'));
}

bool create_root(const std::string& root) {
    // A machine with nothing but an old disk on it has no current drive yet.
    return (!root.starts_with('\\') || make_directories("\\")) && make_directory(root);
}

enum class root_state { present, declined, not_created };

/// Asks until the root is there or the input ends.
root_state provide_root(const std::string& root) {
    root_state missing = root_state::declined;
    while (!directory_exists(root)) {
        const answer reply = ask("Directory <" + root + "> does not exist. Create?");
        if (reply == answer::end_of_input) return missing;
        if (reply == answer::yes && !create_root(root)) {
            print_line("Unable to create directory.");
            missing = root_state::not_created;
        }
    }
    return root_state::present;
}

/// False when something failed; declining is no failure.
bool convert_projects(const std::string& old_directory, const std::vector<std::string>& projects) {
    const std::string projects_dir = up_to_last_backslash(data_dir());
    const root_state root = provide_root(up_to_last_backslash(projects_dir));
    if (root != root_state::present) return root == root_state::declined;

    bool complete = true;
    if (!directory_exists(projects_dir)) {
        if (!create_directory(projects_dir)) {
            print_line("DTM files NOT converted.");
            return false;
        }
        complete = create_prototype_defaults(defaults_path(prototype_project));
    }
    for (const std::string& name : projects)
        complete &= convert_project(old_directory, name);
    return complete;
}

bool convert_drive(const std::string& drive) {
    const std::string old_directory = old_data_dir(drive);
    const std::vector<std::string> projects = find_old_projects(old_directory);
    if (projects.empty()) return true;

    print_line("Old DTM Data Files Found on Drive " + drive);
    const bool wanted =
        ask("Do You Want to Convert Them to be Release 10.3 Files? ") == answer::yes;
    const bool complete = !wanted || convert_projects(old_directory, projects);
    console_print("\n");
    return complete;
}

} // namespace
} // namespace qor

int main() {
    using namespace qor;

    bool complete = true;
    for (char letter = 'c'; letter <= 'z'; ++letter)
        if (drive_exists(letter)) complete &= convert_drive({letter, ':'});
    exit_program(complete ? exit_normal : exit_failed);
}
