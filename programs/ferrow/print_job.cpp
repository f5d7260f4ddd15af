/*
 * Sends a report, piece by piece, to each output that is open. The layout functions add text to a
 * page buffer, and one method writes that buffer to the outputs and empties it. The screen is no
 * output of its own: it is shown from the first output, which is the report file or, when printing
 * to a file is off, a scratch copy. The job must have started successfully before lines are
 * printed, and showing the report comes before ending it, because ending closes the outputs and
 * removes the copy.
 */
#include "programs/ferrow/print_job.h"

#include "platform/console.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "programs/ferrow/fault_store.h"
#include "programs/ferrow/print_settings.h"
#include "programs/ferrow/window.h"
#include "support/defaults.h"
#include "support/messages.h"

#include <utility>

namespace qor {
namespace {

constexpr std::string_view screen_copy_name = "scr_dsp.tmp";

/// The list will be drawn over the message as soon as the job has ended.
void report_unopened(const std::string& path) {
    const std::string text = formatted("Could not open file %s", path.c_str());
    report_unwatched(text);
    clear_area(work_area);
    show_accented(work_area.top, 1, text);
    wait_seconds(3);
}

void page_through(text_reader& report) {
    constexpr std::size_t piece_length = 77;
    constexpr int prompt_row = 18;
    constexpr std::string_view any_key = "Press any key to continue...";

    clear_area(work_area);
    int row = work_area.top;
    for (std::string piece; report.read_piece(piece, piece_length);) {
        // Tested before a piece is drawn, so this prompt appears only when more text follows. A
        // report that just fills the rows gets the closing prompt alone.
        if (row == prompt_row) {
            // Leaving early ends only the viewing; the caller still goes on to close the job.
            if (!pause_for_reader(row, any_key)) return;
            clear_area(work_area);
            row = work_area.top;
        }
        // A line longer than a piece takes several rows, and only the piece that ends it carries
        // the newline.
        if (piece.ends_with('\n')) piece.pop_back();
        show_plain(row++, 1, piece);
    }
    pause_for_reader(row, any_key);
}

bool user_skips_printer(const char* trouble) {
    const std::optional<key_code> key = message_window(
        formatted("%s  Press any key to try again or press [x] to skip printer.", trouble),
        key_prompt::hidden);
    // This is a question, so the end of the input must fail the run as it does in a form.
    const key_code answer = key ? *key : read_key();
    return answer == 'x' || answer == 'X';
}

} // namespace

// A skipped printer returns the status that was the trouble, so callers need only compare with
// ready.
printer_status check_printer() {
    while (true) {
        switch (const printer_status status = read_printer_status()) {
        case printer_status::ready: return status;
        // This leaves the switch but not the loop: a busy printer is asked again at once, without
        // a message.
        case printer_status::busy: break;
        case printer_status::off_line:
            if (user_skips_printer("Printer is OFF-LINE.")) return status;
            break;
        case printer_status::out_of_paper:
            if (user_skips_printer("Printer is out of paper.")) return status;
            break;
        default: message("Printer NOT FOUND.  Proceeding without Printer option."); return status;
        }
    }
}

bool print_job::open_file(const std::string& path, file_mode mode) {
    text_writer writer{path, mode};
    if (!writer.is_open()) {
        report_unopened(path);
        return false;
    }
    outputs_.push_back({path, std::move(writer)});
    return true;
}

void print_job::open_printer_or_give_up() {
    if (check_printer() == printer_status::ready) {
        outputs_.push_back({"printer", open_printer()});
        return;
    }
    // Stored at once, so later jobs do not try the printer again until the user switches it back
    // on.
    defaults.general.print.to_printer = false;
    store_print_settings();
    if (outputs_.empty()) message(" All printer options are OFF. ");
}

bool print_job::start() {
    const print_options& options = defaults.general.print;
    if (options.to_file) {
        const file_mode mode = options.overwrite ? file_mode::create : file_mode::append;
        // A file takes precedence over the scratch copy. With file and screen both on, the screen
        // shows the output file, and in append mode that includes the reports already in it.
        if (!open_file(defaults.printer.output_file_name.str(), mode)) return false;
    } else if (options.to_screen) {
        if (!open_file(screen_copy_.emplace(screen_copy_name).path(), file_mode::create))
            return false;
    }
    // The printer comes after the file, because `show_print_output` takes the first output to be a
    // file it can read.
    if (options.to_printer) open_printer_or_give_up();

    print_page_header(page_);
    send_page_text();
    return !outputs_.empty();
}

void print_job::send_page_text() {
    for (output& out : outputs_)
        if (!out.writer.write(page_.text)) fail_on(out.name, unable_to_write);
    // Emptied only after the loop, since each output needs the same text.
    page_.text.clear();
}

void print_job::print_line(std::string_view text) {
    lay_out_line(page_, text);
    send_page_text();
}

void print_job::show_print_output() {
    if (!defaults.general.print.to_screen) return;
    // The report is read back through a second handle, which sees only what the writers have
    // passed on.
    for (output& out : outputs_)
        if (!out.writer.flush()) fail_on(out.name, unable_to_write);

    const std::string& path = outputs_.front().name;
    text_reader report{path};
    if (report.is_open())
        page_through(report);
    else
        report_unopened(path);
    clear_area(work_area);
}

void print_job::end_print_job() {
    if (defaults.general.print.page_breaks) page_.text += form_feed;
    send_page_text();
    for (output& out : outputs_)
        if (!out.writer.close()) fail_on(out.name, unable_to_write);
    // The copy is removed only after its writer has been closed.
    if (screen_copy_ && !remove_file(screen_copy_->path()))
        fatal_code(error_code::removing, "Can not remove text file");
}

} // namespace qor
