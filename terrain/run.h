#pragma once

// The frame of a run: its command line at the start, and at the end the status file err.log,
// from which the drawing program learns how it went.

#include "platform/draft_file.h"
#include "support/defaults.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// The version on title lines, and the one that /V prints.
inline constexpr const char* suite_version = "10.30";
inline constexpr const char* module_version = "DOS/OS2 Version 11.07";

/// The command line; argument 0 is the program's own path and never a switch.
using arguments = std::vector<std::string>;

struct run_settings {
    std::string project_name;
    std::string surface_name;    ///< empty when none was given
    std::string current_surface; ///< the surface whose TIN files are opened
    std::string project_dir;     ///< holds every data file of the run; ends with a backslash
    std::string acad_dir;

    bool b_switch = false; ///< started in batch
    bool f_switch = false; ///< layers come from a file
    bool g_switch = false; ///< plotting: no summary, form or progress line
    bool m_switch = false; ///< surfaces come from a file
    bool z_switch = false; ///< points at elevation 0 are left out

    bool not_run_flag = false;      ///< `finish` reports that the program declined to run
    std::int32_t memory_budget = 0; ///< the bytes that the TIN in memory may use
};
inline run_settings run;

/// The start that the programs share. With fewer than `required` arguments behind its own name
/// the run ends with `usage` (on the console alone when the project's name is unsound); otherwise
/// the command line is parsed and the memory budget set.
void start_run(const arguments& args, int required, std::string_view usage);

/// Fills `run`, and makes `fatal_error` the way in which the lower layers fail. /V prints the
/// version and ends the program. A project whose name is empty or would lead out of the data
/// directory (`leads_out_of_folder`), or whose folder does not exist, ends the run with exit code
/// 1 and a line on the console, and no file is written, err.log included, since there is no
/// project to hold it. Without a project argument `project_dir` stays empty. A name behind the
/// project that would lead out of the project directory ends the run (`check_name`).
void parse_command_line(const arguments& args);

/// Whether an argument is a common switch: it begins with a slash or a backslash.
bool is_switch(std::string_view argument);

/// Whether a program's own switch was given: a slash and the letter, in either case.
bool has_switch(const arguments& args, char letter);

/// The arguments behind the project that are not switches.
std::vector<std::string> surface_arguments(const arguments& args);

/// Reads these blocks of the project's defaults. One that cannot be read is reported and stays as
/// it was, and the run goes on.
template <class... Blocks> void read_defaults(Blocks&... blocks) {
    (get_defaults(blocks, run.project_name), ...);
}

/// An input that a commit uses up, such as a text merged into the files that the run makes. The
/// commit sets it aside under this name before its drafts are kept, and removes it after them: a
/// run killed in between leaves it there, and so tells the next run that the commit was under way.
std::string used_input_path(std::string_view input);

/// Finishes the commit that a kill cut short while `input` lay set aside: the drafts of `targets`
/// that wait are complete by then and take their places, and the set-aside input goes. Call it
/// before any draft of the targets is made. A rename or a removal that fails ends the run.
void finish_used_input(std::string_view input, std::initializer_list<std::string> targets);

/// Writes these blocks back, into a draft of the defaults file that the run keeps with its other
/// files when it commits (`commit_work`, `declare_work_saved`, or else `finish`), so that a run
/// which ends before leaves the options as they were. A file that is missing or protected is
/// reported and does without them; a write that fails ends the run.
void store_defaults_block(std::span<const std::byte> block, int type);
/// The draft of the options that the run's forms accepted, until they are kept with the rest of
/// its work; null when no form stored anything.
inline std::unique_ptr<draft_file> accepted_options;
template <class... Blocks> void store_defaults(const Blocks&... blocks) {
    (store_defaults_block(encode(blocks), Blocks::type), ...);
}

/// Ends the run as declined when it was started with /B and the project does not allow that.
void decline_in_batch(bool allowed);

/// Commits what the run has still to keep, the options that its forms accepted, with its status:
/// 1, or -2 with `not_run_flag`, and `result`, unless its commit has put that status in place
/// already; restores the screen and exits with 0.
[[noreturn]] void finish(std::string_view result = {});

/// Shows `text`, writes it with status -1, restores the screen and exits with 1.
[[noreturn]] void fatal_error(std::string_view text);

/// The end of a run that has saved all of its work.
struct saved_end {
    std::string result;           ///< the text for `finish`
    std::string without_keyboard; ///< shown when a question then finds no key
};
/// Set by `declare_work_saved`.
inline std::optional<saved_end> work_saved;

/// Says that the run has saved all of its work, and that `finish(result)` is now its end: Ctrl-C,
/// SIGTERM and SIGHUP end it so, and so does a question that finds no key, after showing
/// `without_keyboard`. A failure still ends it as failed. The files that hold the work must be
/// complete by then, since Ctrl-C flushes nothing. Call it where no signal can come between the
/// last change to a file and the declaration: under an `interrupt_pause`, or through
/// `commit_work`.
void declare_work_saved(std::string_view result = {}, std::string_view without_keyboard = {});

/// The commit of a run: keeps its drafts together, with the options that its forms accepted and
/// its status in err.log, and declares the work saved before any signal gets through, so that
/// whatever ends the run afterwards reports success. The status is written first: a disk too full
/// for it fails the commit before anything is kept. `change`, when given, is made inside the
/// commit before the drafts are kept: a change in place, which must leave its file complete on the
/// disk, or the setting aside of an input that the commit uses up. Gives the draft that could not
/// be kept (the first when the status could not be written), or null; the work is declared only
/// when all are kept. Without drafts and options, a status that cannot be written ends the run.
[[nodiscard]] const draft_file* commit_work(std::span<const draft_file* const> drafts,
                                            std::string_view result = {},
                                            std::string_view without_keyboard = {},
                                            const std::function<void()>& change = {});
[[nodiscard]] inline const draft_file* commit_work(std::initializer_list<const draft_file*> drafts,
                                                   std::string_view result = {},
                                                   std::string_view without_keyboard = {},
                                                   const std::function<void()>& change = {}) {
    return commit_work(std::span{drafts.begin(), drafts.end()}, result, without_keyboard, change);
}

enum class error_code {
    other = -1,
    reading = 2,
    writing = 3,
    out_of_ram = 4,
    null_pointer = 5,
    file_access = 6,
    not_found = 7,
    command_line = 8,
    record_length = 9,
    bad_entity = 10,
    removing = 11,
};

/// `fatal_error` with `text`, or without one with the code's own message.
[[noreturn]] void fatal_code(error_code code, std::string_view text = {});

/// The largest block that can be allocated, up to 1 MB, in steps of 512 bytes; 0 when none can.
std::int32_t probe_free_memory();
/// The budget is the largest block less 64 KB for the rest of the run. It may be negative.
void set_memory_budget();
void set_alloc_strategy(int strategy);

/// Leaves the screen to be read for some seconds, when somebody is watching.
void wait_seconds(int seconds);
/// Prints `text` on the console and waits for a line.
void press_return(std::string_view text);

} // namespace qor
