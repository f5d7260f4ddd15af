#pragma once

// Lays the lines of a report out in pages, by the print settings in `defaults`. A negative margin
// is none. Settings that leave no room across the page turn off the wrapping, and those that leave
// none down the page, the breaks between pages.

#include <string>
#include <string_view>

namespace qor {

inline constexpr char form_feed = '\f';

struct report_page {
    std::string site_description; ///< for the site line of the header
    std::string text;             ///< laid out and not yet taken away to be printed
    int line_count = 1;           ///< the number of the next line on the page
    int page_number = 1;
    bool has_room = true; ///< for a line below the header
};

/// Page number, top margin, title, project, date and site line, as far as they are switched on.
void print_page_header(report_page& page);

/// Adds one line of the report. When that fills the page, the next one is begun.
void lay_out_line(report_page& page, std::string_view line);

/// The column at which `text` stands centred between the margins.
int centre_column(std::string_view text);

/// Adds a number to a line of a table, right-justified in its column.
void append_column(std::string& line, double value, int width, int decimals);

/// 1 to 9 for those digits, and 0 for any other character.
int digit_value(char character);

} // namespace qor
