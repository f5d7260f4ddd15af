// Takes the steps named on its command line, for the tests that need a whole process.

#include "platform/binary_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/draft_file.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/scratch_file.h"
#include "platform/text.h"
#include "platform/video.h"

#include <unistd.h>

#include <csignal>
#include <list>
#include <map>
#include <new>
#include <vector>

namespace qor {
namespace {

// Puts one cell on the screen per byte of the text, starting at a linear offset: row 2, column 10
// is 2 * screen_columns + 10.
void draw(int row, int column, std::string_view text) {
    std::vector<video_cell> cells;
    // Reading the bytes as unsigned keeps 0xB3 at 179 where plain char is signed.
    for (const unsigned char character : text)
        cells.push_back({character, 0x1E});
    screen_write(video_segment::colour, row * screen_columns + column, cells);
}

// Each row is 1 + 4 + 2 + 72 + 1 = 80 cells long. The terminal tests build the same text on their
// side, so a change here must be made there too.
void show_numbered_rows() {
    show_video();
    for (int row = 0; row < screen_rows; ++row)
        draw(row, 0, formatted("\xB3row %02d%s\xDB", row, std::string(72, '.').c_str()));
}

// Shows the key both on the screen and on the console, since a test may see only one of them. An
// Up arrow reads <0/72>, the letter k <107/0>.
void report_key() {
    const std::optional<key_press> key = read_key_press();
    const std::string text =
        key ? formatted("<%d/%d>", key->character, static_cast<int>(key->scan)) : "<end>";
    draw(1, 10, text);
    console_print(text);
}

void write_unclosed() {
    // Static, so that the file is still open, with its text unflushed, when a later step ends the
    // process.
    static binary_file file{"data", file_mode::create};
    if (!write_characters(file, "written, and cached")) fail_run("cannot write");
}

void make_scratch_file() {
    // The list is static so that its entries outlive this step and the file is still there when
    // the program ends.
    static std::list<scratch_file> files;
    const binary_file created{files.emplace_back("scratch").path(), file_mode::create};
}

/// A new file "kept", by a draft that waits for the disk.
void keep_a_draft() {
    const draft_file draft{"kept"};
    binary_file file = draft.create();
    // The order matters: the draft takes its final name only after the text is written and the
    // file closed without error.
    if (!write_characters(file, "kept") || !file.close() || !draft.keep()) fail_run("not kept");
}

void compute_until_told() {
    draw(2, 10, "computing");
    // Reads no keys while it polls, so typed keys pile up and the screen gets no help from a key
    // read.
    while (!file_exists("done"))
        usleep(1000);
}

void print_many_lines() {
    for (int line = 1; line <= 5968; ++line)
        console_print(formatted("line %05d\n", line));
}

void interrupt_during_pause() {
    const interrupt_pause outer;
    {
        const interrupt_pause inner;
        // The signal arrives under two pauses. Leaving the inner one must not act on it, or the
        // text below would be lost.
        std::raise(SIGINT);
    }
    console_print("both steps");
}

void run_out_of_memory() {
    const out_of_memory_message no_room{"No room for the probe"};
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's own `new` never calls the handler.
    std::get_new_handler()();
#else
    static std::vector<char> more_than_there_is;
    // A request for exactly max_size passes the length check of reserve, so it fails in the
    // allocation itself, which is what calls the new-handler.
    more_than_there_is.reserve(more_than_there_is.max_size());
#endif
}

void report_and_fail_again(std::string_view message) {
    console_print(std::string{"report: "}.append(message));
    // Fails from inside the failure report, which must not start the report again.
    fail_run("second failure");
}

void touch_forbidden_address() {
    // Volatile keeps the compiler from reasoning about the address or dropping the store.
    volatile std::uintptr_t address = 4096;
    *reinterpret_cast<volatile char*>(address) = 1;
}

const std::map<std::string_view, void (*)()> steps{
    {"show", show_numbered_rows},
    {"hide", hide_video},
    {"bell", ring_bell},
    {"key", report_key},
    {"line", [] { console_print('[' + read_console_line().value_or("end") + "]\n"); }},
    {"prompt", [] { console_print("Your answer? "); }},
    {"hold", [] { hold_screen(600); }},
    {"compute", compute_until_told},
    {"flood", print_many_lines},
    {"report", [] { report_unwatched("A warning"); }},
    {"write", write_unclosed},
    {"scratch", make_scratch_file},
    {"keep", keep_a_draft},
    {"plan",
     [] {
         // An interrupt then prints the first text, writes the third to the file named second, and
         // exits with 7.
         set_interrupt_plan({"\nStopped.\n", "\\control", "-1 \nstopped\n", 7});
     }},
    {"pause", interrupt_during_pause},
    {"exhaust", run_out_of_memory},
    {"reporter", [] { failure_report = report_and_fail_again; }},
    {"fail", [] { fail_run("first failure"); }},
    {"exit", [] { exit_program(5); }},
    {"internal", [] { internal_error(); }},
    {"abort", [] { std::abort(); }},
    {"crash", touch_forbidden_address},
    {"term", [] { std::raise(SIGTERM); }},
    {"hup", [] { std::raise(SIGHUP); }},
    {"quit", [] { std::raise(SIGQUIT); }},
};

} // namespace
} // namespace qor

int main(int count, char** words) {
    // The steps run in order in one process, so an earlier one sets the stage for a later one. An
    // unknown name makes at() throw.
    for (const char* step : std::span{words + 1, words + count})
        qor::steps.at(step)();
}
