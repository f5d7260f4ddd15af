/*
 * Gives each test a temporary folder tree and library state as in a fresh process, runs programs
 * in it and judges how they ended. The constructor of scratch_test makes the tree, points the
 * environment and standard input at it and resets the library; project_test then adds a project on
 * top. run_program joins what the child returned with the err.log it left, and the verdict
 * functions look at both. The current directory, the environment, standard input and the library's
 * globals belong to the whole process, so two fixtures cannot be alive at once.
 */
#include "tests/harness/project.h"

#include "platform/code_page.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "programs/olbrick/default_values.h"
#include "support/angles.h"
#include "support/field_editors.h"
#include "support/keys.h"
#include "support/screen.h"
#include "terrain/console_layer.h"
#include "terrain/dtm.h"
#include "terrain/locate.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"
#include "terrain/surface.h"
#include "tests/harness/child_process.h"
#include "tests/harness/terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace qor::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view test_project = "site";

// Rebuilds each object in place, in the order given. Its address stays the same, so references to
// the global itself still hold, but not those to what it owned.
template <class... States> void renew(States&... states) {
    ((std::destroy_at(&states), std::construct_at(&states)), ...);
}

/// Makes the libraries as they are in a program that has just started.
void reset_suite() {
    // These two come before the renewals, which wipe the state that they may still need.
    end_screen();
    free_dtm();
    renew(dtm, run, selection, location, plot, second_surface, clip_box);
    renew(label_colour, value_colour, edit_colour, shown_status, console);
    renew(defaults, colour_table, screen_colours, first_key, hot_keys, help_area);
    angle_units = angle_notation::unchecked;
    renew(bios, on_allocation_failure, failure_report, work_saved, keyboard_end, accepted_options);
    clear_video();
}

void replace_standard_input(std::string_view bytes) {
    const int input = open_input(bytes);
    // When descriptor 0 was free, the input may already have been opened as it, and the close
    // below would then shut the new standard input.
    if (input == STDIN_FILENO) return;
    dup2(input, STDIN_FILENO);
    close(input);
}

// Without a file, status and message stay empty. The lines "-1", "no points" and "again" give the
// status "-1" and the message "no points\nagain".
void read_status_file(const fs::path& path, run_result& result) {
    if (!fs::is_regular_file(path)) return;
    const std::vector<std::string> lines = lines_of(read_file(path));
    if (!lines.empty()) result.status = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i)
        result.message += (i > 1 ? "\n" : "") + lines[i];
}

// Attaches the whole result, so that a failed EXPECT_TRUE prints the exit code, the status and
// both outputs.
testing::AssertionResult verdict(bool holds, const run_result& result) {
    return testing::AssertionResult{holds} << result;
}

// The blocks differ in type, so a fold over a pack takes the place of a loop, and `visit` has to
// be generic.
template <class Visit> void for_each_block(project_defaults& d, Visit visit) {
    [&](auto&... blocks) { (visit(blocks), ...); }(d.general, d.printer, d.tin, d.contour, d.thrd,
                                                   d.ran, d.grdv, d.volume_contour, d.aeav);
}

// The two kinds of adapter have their video memory in different segments. The offset counts cells,
// row by row.
video_cell screen_cell(int row, int column) {
    const bool monochrome = detect_adapter() == adapter::monochrome;
    video_cell cell;
    screen_read(monochrome ? video_segment::monochrome : video_segment::colour,
                row * screen_columns + column, {&cell, 1});
    return cell;
}

} // namespace

std::string read_file(const fs::path& path) {
    const std::ifstream file{path, std::ios::binary};
    // The test goes on after this failure, and the caller gets an empty string.
    if (!file) ADD_FAILURE() << "cannot read " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream file{path, std::ios::binary};
    file << bytes;
    // Closing flushes the buffer, so a write that fails only then is still seen by the check
    // below.
    file.close();
    if (!file) ADD_FAILURE() << "cannot write " << path;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string{text}};
    // The end of the last line starts no further one: "a\r\n\nb\n" gives "a", an empty line and
    // "b".
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::ostream& operator<<(std::ostream& stream, const run_result& result) {
    return stream << "exit code " << result.exit_code << ", status \"" << result.status
                  << "\", message \"" << result.message << "\"\noutput: " << result.out
                  << "\nerror output: " << result.err
                  << (result.signal != 0 ? "\nended by signal " + std::to_string(result.signal)
                                         : "");
}

testing::AssertionResult succeeded(const run_result& result) {
    return verdict(result.exit_code == 0 && result.status == "1", result);
}

testing::AssertionResult failed_with(const run_result& result, std::string_view text) {
    const bool says_so = result.message.find(text) != std::string::npos;
    return verdict(result.exit_code == 1 && result.status == "-1" && says_so, result);
}

testing::AssertionResult ended_with_internal_error(const run_result& result) {
    const bool says_so = result.err.find("DTM Internal Database Error. File ") != std::string::npos;
    return verdict(result.exit_code == 3 && says_so, result);
}

fs::path program_path(std::string_view name) {
    return fs::path{QOR_PROGRAM_FOLDER} / name;
}

scratch_test::scratch_test()
    : root_{make_temporary_folder()}, outer_directory_{fs::current_path()} {
    fs::create_directories(drive('c'));
    fs::create_directory(root_ / "current");
    fs::current_path(root_ / "current");
    // Unset here, they are absent from this process and from the environment that its children
    // inherit.
    for (const char* name : {"QORDTA", "ACAD", "QOR_FREE_MEMORY", "QOR_PRINTER"})
        unsetenv(name);
    setenv("QOR_DRIVES", (root_ / "drives").c_str(), 1);
    // Goes before the reset, because it reads a key at the end of the input; the reset then renews
    // keyboard_end with the rest.
    type_keys("");
    reset_suite();
}

scratch_test::~scratch_test() {
    // The library lets go of its state while the folder still exists. The process then leaves the
    // folder before it is removed, and the error codes keep both calls from throwing in a
    // destructor.
    reset_suite();
    std::error_code ignored;
    fs::current_path(outer_directory_, ignored);
    fs::remove_all(root_, ignored);
}

fs::path scratch_test::drive(char letter) const {
    return root_ / "drives" / std::string{static_cast<char>(std::tolower(letter))};
}

fs::path scratch_test::control_file() const {
    return drive('c') / "acad" / "qor" / "points" / "control";
}

fs::path scratch_test::project_folder() const {
    return drive('c') / "qor" / "p" / test_project;
}

run_result scratch_test::run_program(std::string_view name, const std::vector<std::string>& args,
                                     const run_options& options) const {
    const fs::path status_file = project_folder() / "err.log";
    // Otherwise a program that ends without writing a status would be judged by that of an earlier
    // run.
    if (fs::is_regular_file(status_file)) fs::remove(status_file);

    std::vector<std::string> command{program_path(name)};
    command.insert(command.end(), args.begin(), args.end());
    run_result result = run_child(command, options);
    read_status_file(status_file, result);
    return result;
}

void scratch_test::type_keys(std::string_view keys) const {
    // The keyboard may have read one byte ahead in the earlier input.
    replace_standard_input("");
    // Takes such a byte while the input is empty, so that it cannot come before the first of
    // `keys`.
    read_key_press();
    replace_standard_input(keys);
}

// The folders have to exist before the defaults are written into them. The global `defaults` are
// renewed once the file is final, so nothing that the steps before may have left in them reaches
// the run.
project_test::project_test() {
    fs::create_directories(project_folder());
    fs::create_directories(drive('c') / "acad" / "qor" / "points");
    EXPECT_TRUE(create_project_defaults(test_project));
    change_defaults([](project_defaults& stored) { stored.general.interactive = false; });
    renew(defaults);
    start_run({"test", std::string{test_project}, "north"}, 2, "");
}

project_test::~project_test() = default;

fs::path project_test::file(std::string_view name) const {
    return project_folder() / name;
}

bool project_test::has(std::string_view name) const {
    return fs::exists(file(name));
}

std::string project_test::read(std::string_view name) const {
    return read_file(file(name));
}

void project_test::write(std::string_view name, std::string_view bytes) const {
    write_file(file(name), bytes);
}

std::vector<std::string> project_test::files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator{project_folder()})
        names.push_back(entry.path().filename());
    // A directory is listed in no particular order; sorted, two listings can be compared.
    std::sort(names.begin(), names.end());
    return names;
}

// From 0 to 1600 the step is 100, which gives 0, 100 and so on to 1500, then 1599. `whole` has to
// exceed `least` by 16 or more, as the division would otherwise give a step of 0.
std::vector<long> full_disks(long least, long whole) {
    std::vector<long> sizes;
    for (long size = least; size < whole - 1; size += (whole - least) / 16)
        sizes.push_back(size);
    sizes.push_back(whole - 1);
    return sizes;
}

void project_test::expect_harmless_failure(const std::vector<std::string>& outputs,
                                           const std::function<run_result()>& run,
                                           std::string_view text) const {
    for (const std::string& name : outputs)
        write(name, "earlier");
    // Put there before the listing, so that the log of the run adds no name. A temporary file left
    // behind does add one and fails the comparison.
    write("err.log", "earlier");
    const std::vector<std::string> before = files();

    EXPECT_TRUE(failed_with(run(), text));
    EXPECT_EQ(files(), before);
    for (const std::string& name : outputs)
        EXPECT_EQ(read(name), "earlier") << name;
}

void project_test::expect_ctrl_c_to_end_normally(terminal& user) const {
    const fs::path control = control_file();
    fs::create_directories(control.parent_path());
    // The text is a marker: the run must leave it here, but replace it in err.log with exactly
    // "1", without a line end.
    write_file(control, "earlier");
    write("err.log", "earlier");
    user.press({"C-c"});
    EXPECT_EQ(user.wait_for_exit(), 0);
    EXPECT_EQ(read("err.log"), "1");
    EXPECT_EQ(read_file(control), "earlier");
}

// Reads all nine blocks from the file, lets `change` edit the copy and writes all of them back,
// changed or not. The global `defaults` are not assigned here.
void project_test::change_defaults(const std::function<void(project_defaults&)>& change) const {
    project_defaults stored = stored_defaults();
    change(stored);
    for_each_block(stored, [](auto& block) { EXPECT_TRUE(set_defaults(block, test_project)); });
}

project_defaults project_test::stored_defaults() const {
    project_defaults stored;
    for_each_block(stored, [](auto& block) { EXPECT_TRUE(get_defaults(block, test_project)); });
    return stored;
}

std::string screen_row(int row) {
    std::string text;
    for (int column = 0; column < screen_columns; ++column)
        text += glyph_of(screen_cell(row, column).character);
    // In a blank row nothing is found, and npos + 1 wraps round to 0, so the whole text is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
}

int screen_attribute(int row, int column) {
    return screen_cell(row, column).attribute;
}

} // namespace qor::test
