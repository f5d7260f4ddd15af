#include "terrain/run.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/scratch_file.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "support/checked_io.h"
#include "support/directories.h"
#include "support/keys.h"
#include "support/messages.h"
#include "support/screen.h"
#include "terrain/data_files.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qor {
namespace {

enum class run_status { done = 1, failed = -1, declined = -2 };

/// A draft of the project's defaults file, or null when that is missing or protected.
std::unique_ptr<draft_file> draft_of_options() {
    binary_file current = open_defaults(run.project_name, file_mode::update, "set_defaults");
    if (!current.is_open()) return nullptr;
    auto draft = std::make_unique<draft_file>(defaults_path(run.project_name));
    if (!copy_file(current, draft->path())) fatal_code(error_code::writing);
    return draft;
}

/// The capital letter behind the first character of an argument, or 0 when there is none.
char switch_letter(std::string_view argument) {
    return argument.size() < 2 ? '\0' : upper_case(argument)[1];
}

[[noreturn]] void print_version(const std::string& program) {
    console_print(formatted("\nModule: %s; Version: %s", program.c_str(), module_version));
    exit_program(exit_normal);
}

void apply_switch(std::string_view argument, const std::string& program) {
    switch (switch_letter(argument)) {
    case 'B': run.b_switch = true; break;
    case 'F': run.f_switch = true; break;
    case 'G': run.g_switch = true; break;
    case 'M': run.m_switch = true; break;
    case 'Z': run.z_switch = argument.substr(2).starts_with('1'); break;
    case 'V': print_version(program);
    default: break;
    }
}

/// A project's name becomes a folder of the data directory, and err.log lies in it.
bool is_project_name(std::string_view name) {
    return !name.empty() && !leads_out_of_folder(name);
}

/// The end of a run that has no project in which to report: err.log belongs to a project, so
/// the console alone is told, and nothing is written.
[[noreturn]] void end_without_project(std::string_view text) {
    failure_report = nullptr;
    fail_run(plain_line(text));
}

/// Before any file of the project is opened: the name, and then the folder that it names.
void check_project(const std::string& project) {
    if (!is_project_name(project)) end_without_project("Invalid project name <" + project + ">.");
    if (!directory_exists(project_directory(project)))
        end_without_project("Project <" + project + "> does not exist.");
}

run_status normal_status() {
    return run.not_run_flag ? run_status::declined : run_status::done;
}

std::string status_path() {
    return run.project_dir + "err.log";
}

std::string status_lines(run_status status, std::string_view text) {
    std::string lines = std::to_string(static_cast<int>(status));
    if (status == run_status::failed || !text.empty()) lines.append("\n").append(text).append("\n");
    return lines;
}

bool write_status(run_status status, std::string_view text) {
    // A signal between emptying the file and writing it would leave no status at all.
    const interrupt_pause undisturbed;
    // A commit that a kill cut short may have left its status as a draft.
    remove_file(draft_file::path_for(status_path()));
    text_writer log{status_path()};
    return log.write(status_lines(status, text)) && log.close();
}

/// The status that the run's commit has put in place.
std::optional<std::string> committed_status;

/// A draft of err.log that holds `lines`, or null when it cannot be written.
std::unique_ptr<draft_file> status_draft(const std::string& lines) {
    auto draft = std::make_unique<draft_file>(status_path(), durability::cached);
    if (!draft->may_replace_target()) return nullptr;
    text_writer log{draft->path()};
    if (!log.write(lines) || !log.close()) return nullptr;
    return draft;
}

/// A question that finds no key, once the work is saved.
void end_without_keyboard() {
    const saved_end end = *work_saved;
    if (!end.without_keyboard.empty()) message(end.without_keyboard);
    finish(end.result);
}

std::string_view default_message(error_code code) {
    switch (code) {
    case error_code::reading: return "Reading file.";
    case error_code::writing: return "Writing file. Disk Full?";
    case error_code::out_of_ram: return "Out of RAM";
    case error_code::null_pointer: return "Null Pointer Assignment";
    case error_code::not_found: return "Unable to find file";
    case error_code::command_line: return "Incorrect command line!";
    case error_code::bad_entity: return "Bad Entity.";
    default: internal_error();
    }
}

} // namespace

void start_run(const arguments& args, int required, std::string_view usage) {
    if (std::ssize(args) <= required) {
        // err.log may point into the named project already (durnel takes it from further on the
        // line), and such a name must not lead it out of the projects.
        if (args.size() > 1 && !is_project_name(args[1])) end_without_project(usage);
        fatal_error(usage);
    }
    parse_command_line(args);
    set_memory_budget();
}

void parse_command_line(const arguments& args) {
    run.z_switch = false;
    run.project_name = args.size() > 1 ? args[1] : "";
    run.surface_name = args.size() > 2 ? args[2] : "";
    run.current_surface = run.surface_name;
    for (std::size_t i = 1; i < args.size(); ++i)
        if (is_switch(args[i])) apply_switch(args[i], args[0]);

    // Without a project the usage is all that the program can say, and err.log goes where the
    // usage of the other programs goes, into the current directory.
    if (args.size() > 1) check_project(run.project_name);
    run.project_dir = args.size() > 1 ? project_directory(run.project_name) : "";
    run.acad_dir = acad_dir();
    failure_report = fatal_error;
    // The surfaces and files that the user names, before any of them is opened.
    for (const std::string& name : surface_arguments(args))
        check_name(name);
}

bool is_switch(std::string_view argument) {
    return argument.starts_with('/') || argument.starts_with('\\');
}

bool has_switch(const arguments& args, char letter) {
    const char capital = upper_case({&letter, 1})[0];
    return !args.empty() && std::any_of(args.begin() + 1, args.end(), [&](const auto& argument) {
        return argument.starts_with('/') && switch_letter(argument) == capital;
    });
}

std::vector<std::string> surface_arguments(const arguments& args) {
    std::vector<std::string> surfaces;
    for (std::size_t i = 2; i < args.size(); ++i)
        if (!is_switch(args[i])) surfaces.push_back(args[i]);
    return surfaces;
}

void store_defaults_block(std::span<const std::byte> block, int type) {
    if (!accepted_options) accepted_options = draft_of_options();
    if (!accepted_options) return;
    binary_file file{accepted_options->path(), file_mode::update};
    if (!file.is_open() || !write_defaults_block(file, block, type) || !close_checked(file))
        fatal_code(error_code::writing);
}

void decline_in_batch(bool allowed) {
    if (!run.b_switch || allowed) return;
    run.not_run_flag = true;
    finish();
}

void finish(std::string_view result) {
    // Whatever the run has still to keep goes with its status, unless its commit has put that
    // status in place already.
    if (committed_status != status_lines(normal_status(), result) && commit_work({}, result))
        fatal_error("Unable to replace file " + defaults_path(run.project_name));
    set_alloc_strategy(static_cast<int>(alloc_strategy::first_fit));
    end_screen();
    exit_program(exit_normal);
}

void declare_work_saved(std::string_view result, std::string_view without_keyboard) {
    // Options that wait still belong to the work that is saved.
    if (accepted_options && !std::exchange(accepted_options, nullptr)->keep())
        fatal_error("Unable to replace file " + defaults_path(run.project_name));
    work_saved = saved_end{std::string{result}, std::string{without_keyboard}};
    // The same end as `finish`, which leaves the control file alone.
    set_interrupt_plan({.file_path = status_path(),
                        .file_text = status_lines(normal_status(), result),
                        .exit_code = exit_normal,
                        .every_ending = true});
    keyboard_end = end_without_keyboard;
}

const draft_file* commit_work(std::span<const draft_file* const> drafts, std::string_view result,
                              std::string_view without_keyboard,
                              const std::function<void()>& change) {
    std::vector<const draft_file*> all{drafts.begin(), drafts.end()};
    if (accepted_options) all.push_back(accepted_options.get());
    const std::string lines = status_lines(normal_status(), result);
    const std::unique_ptr<draft_file> status = status_draft(lines);
    // A draft that is not the caller's fails the commit before anything changed: the caller is
    // given its first, or with none the run ends.
    const auto failure = [&](const draft_file* failed) {
        if (std::ranges::find(drafts, failed) != drafts.end()) return failed;
        if (drafts.empty()) fatal_error("Unable to open error file");
        return drafts.front();
    };
    if (!status) return failure(nullptr);
    all.push_back(status.get());
    // The slow steps come first, so that no signal is held while the disk is waited for.
    for (const draft_file* draft : all)
        if (!draft->get_ready()) return failure(draft);

    const interrupt_pause whole;
    if (change) change();
    const draft_file* failed = keep_together(all, [&] {
        accepted_options = nullptr;
        committed_status = lines;
        declare_work_saved(result, without_keyboard);
    });
    return failed ? failure(failed) : nullptr;
}

std::string used_input_path(std::string_view input) {
    return std::string{input}.append("$merged");
}

void finish_used_input(std::string_view input, std::initializer_list<std::string> targets) {
    const std::string aside = used_input_path(input);
    if (!file_exists(aside)) return;
    for (const std::string& target : targets)
        if (const std::string draft = draft_file::path_for(target);
            file_exists(draft) && !rename_file(draft, target))
            fatal_error(
                formatted("Unable to rename file <%s> to <%s>.", draft.c_str(), target.c_str()));
    if (!remove_file(aside)) fatal_error(formatted("Unable to delete file <%s>.", aside.c_str()));
}

void fatal_error(std::string_view text) {
    // A failure after the work was saved is still a failure, also when Ctrl-C cuts its message.
    if (std::exchange(work_saved, std::nullopt)) {
        install_ctrl_c();
        keyboard_end = nullptr;
    }
    // What the run had begun to write goes first, so that a full disk has room for the report.
    scratch_file::discard_all();
    message(text);
    // When this fails too, the exit code is all that is left to tell of the failure.
    write_status(run_status::failed, text);
    end_screen();
    exit_program(exit_failed);
}

void fatal_code(error_code code, std::string_view text) {
    fatal_error(text.empty() ? default_message(code) : text);
}

std::int32_t probe_free_memory() {
    constexpr std::int32_t largest_block = 1'048'575;
    constexpr std::int32_t step = 512;
    for (std::int32_t size = largest_block; size > 0; size -= step)
        if (block_available(size)) return size;
    return 0;
}

void set_memory_budget() {
    constexpr std::int32_t kept_free = 65535;
    run.memory_budget = probe_free_memory() - kept_free;
}

void set_alloc_strategy(int strategy) {
    if (!choose_alloc_strategy(static_cast<alloc_strategy>(strategy)))
        fatal_error("Unable to set memory allocation strategy");
}

void wait_seconds(int seconds) {
    hold_screen(seconds);
}

void press_return(std::string_view text) {
    console_print(std::string{"\n"}.append(text) + "\nPress Return to Continue...");
    read_console_line();
}

} // namespace qor
