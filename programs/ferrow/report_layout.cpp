#include "programs/ferrow/report_layout.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "support/defaults.h"
#include "terrain/run.h"

#include <algorithm>

namespace qor {
namespace {

int length_of(std::string_view text) {
    return static_cast<int>(text.size());
}

int left_edge() {
    return std::max<int>(defaults.printer.left_margin, 0);
}

int right_edge() {
    return defaults.printer.page_width - std::max<int>(defaults.printer.right_margin, 0);
}

int bottom_edge() {
    return defaults.printer.page_length - std::max<int>(defaults.printer.bottom_margin, 0);
}

void write_blanks(report_page& page, int count) {
    page.text.append(std::max(count, 0), ' ');
}

void end_lines(report_page& page, int count) {
    page.text.append(count, '\n');
    page.line_count += count;
}

void write_left_margin(report_page& page) {
    write_blanks(page, left_edge());
}

void write_page_number(report_page& page) {
    write_blanks(page, right_edge() - length_of("page 99"));
    page.text += formatted("page %d", page.page_number);
    end_lines(page, 1);
}

void write_top_margin(report_page& page) {
    if (defaults.printer.top_margin < 2) return;
    page.text += '\n';
    end_lines(page, std::max(defaults.printer.top_margin - page.line_count, 0));
}

void write_title_line(report_page& page) {
    const std::string title = defaults.general.description.str();
    write_blanks(page, centre_column(title));
    page.text += title;
    end_lines(page, 2);
}

/// Ends one column short of the right margin, as the longest line does.
void write_date(report_page& page, int column) {
    const std::string date = local_time_text();
    write_blanks(page, right_edge() - 1 - length_of(date) - column);
    page.text += date;
}

void write_project_line(report_page& page) {
    const std::string project = formatted("Project: %s", run.project_name.c_str());
    write_left_margin(page);
    page.text += project;
    if (defaults.general.print.date) write_date(page, left_edge() + length_of(project));
    end_lines(page, 1);
}

void write_site_line(report_page& page) {
    write_left_margin(page);
    page.text += page.site_description;
    end_lines(page, 2);
}

/// The line end takes a column too, so a line that just fills the room is followed by an empty one.
void write_wrapped(report_page& page, std::string_view line) {
    const int room = right_edge() - 1 - left_edge();
    for (; room > 0 && length_of(line) >= room; line.remove_prefix(room)) {
        write_left_margin(page);
        page.text += line.substr(0, room);
        end_lines(page, 1);
    }
    write_left_margin(page);
    page.text += line;
    end_lines(page, 1);
}

void check_page_break(report_page& page) {
    if (!page.has_room || page.line_count + 1 < bottom_edge()) return;
    page.text += form_feed;
    page.line_count = 1;
    ++page.page_number;
    print_page_header(page);
}

} // namespace

void print_page_header(report_page& page) {
    const print_options& options = defaults.general.print;
    if (options.page_numbers) write_page_number(page);
    write_top_margin(page);
    if (options.title) write_title_line(page);
    write_project_line(page);
    if (options.site_line) write_site_line(page);
    page.has_room = page.line_count <= bottom_edge();
}

void lay_out_line(report_page& page, std::string_view line) {
    write_wrapped(page, line);
    if (defaults.general.print.page_breaks) check_page_break(page);
}

int centre_column(std::string_view text) {
    return (right_edge() - left_edge()) / 2 + left_edge() - length_of(text) / 2;
}

void append_column(std::string& line, double value, int width, int decimals) {
    append_real(line, value, width, decimals);
}

int digit_value(char character) {
    return character >= '1' && character <= '9' ? character - '0' : 0;
}

} // namespace qor
