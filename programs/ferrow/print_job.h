#pragma once

// Sends a report to the outputs that the print settings name: a file, the printer, the screen.
//
//     print_job job;
//     if (!job.start()) return;
//     job.print_line(text);         // any number of times
//     job.show_print_output();
//     job.end_print_job();
//
// A write that fails ends the run.

#include "platform/printer.h"
#include "platform/scratch_file.h"
#include "programs/ferrow/report_layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class print_job {
public:
    /// Opens the outputs and begins the first page. A printer that is given up on is switched off
    /// in the project's settings. False when no output is on, or when a file does not open, which
    /// the user has then been told.
    [[nodiscard]] bool start();

    void print_line(std::string_view text);

    /// When printing to the screen, pages through the output file, or else a copy of the report.
    void show_print_output();

    /// Ejects the last page and closes the outputs.
    void end_print_job();

private:
    struct output {
        std::string name;
        text_writer writer;
    };

    bool open_file(const std::string& path, file_mode mode);
    void open_printer_or_give_up();
    void send_page_text();

    report_page page_;
    std::optional<scratch_file> screen_copy_;
    std::vector<output> outputs_;
};

/// Asks for the printer's status until it is ready, missing, or skipped by the user.
printer_status check_printer();

} // namespace qor
