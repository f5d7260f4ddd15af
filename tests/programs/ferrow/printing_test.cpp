#include "programs/ferrow/print_settings.h"
#include "programs/ferrow/window.h"
#include "tests/harness/defaults_layout.h"
#include "tests/harness/terminal.h"
#include "tests/programs/ferrow/ferrow_test.h"

namespace qor::test {
namespace {

using namespace keys;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string print_all = f3 + f2;
const std::string leave = escape + escape;

const std::string header = "Project: site\r\n";

std::string report_of(char fault) {
    const std::string n{fault};
    return "Faultline: " + n + "\r\nDescription: line " + n + "\r\nVertice (X,Y,Z): \r\n" + n +
           ".000000  0.000000  100.000000\r\n" + n + ".000000  1.000000  101.000000\r\n";
}

const std::string whole_report = header + report_of('1') + "\r\n\r\n" + report_of('2') + "\r\n\r\n";

class printing : public ferrow_test {
public:
    printing() { store(numbered_faults(2)); }

    void set_options(const print_options& options, std::string_view file = "report.txt") const {
        change_defaults([&](project_defaults& stored) {
            stored.general.print = options;
            stored.printer.output_file_name = file;
        });
    }
};

TEST_F(printing, jobs_append_to_the_file_or_overwrite_it) {
    set_options({.to_file = true});
    ASSERT_TRUE(succeeded(ferrow(0, print_all + down + f3 + leave)));
    EXPECT_EQ(read_file("report.txt"), whole_report + header + report_of('2'));

    set_options({.to_file = true, .page_breaks = true, .overwrite = true});
    ASSERT_TRUE(succeeded(ferrow(0, f3 + f3 + leave)));
    EXPECT_EQ(read_file("report.txt"), header + report_of('1') + '\f');
}

TEST_F(printing, the_printer_gets_the_same_pages_as_the_file) {
    set_options({.to_file = true, .to_printer = true, .page_breaks = true});
    ASSERT_TRUE(succeeded(ferrow(
        0, run_options{.keys = print_all + leave, .environment = {{"QOR_PRINTER", "paper"}}})));
    EXPECT_EQ(read_file("paper"), whole_report + '\f');
    EXPECT_EQ(read_file("report.txt"), whole_report + '\f');
}

TEST_F(printing, a_printer_that_is_missing_or_skipped_is_switched_off) {
    set_options({.to_printer = true});
    run_result result = ferrow(0, print_all + "  " + leave);
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(lines_of(result.err),
                ElementsAre(HasSubstr("Printer NOT FOUND."), " All printer options are OFF. "));
    EXPECT_FALSE(stored_defaults().general.print.to_printer);

    set_options({.to_file = true, .to_printer = true});
    run_options off_line{.keys = print_all + " ", .environment = {{"QOR_PRINTER", "no/such"}}};
    EXPECT_TRUE(failed_with(ferrow(0, off_line), "No keyboard input."));
    EXPECT_TRUE(stored_defaults().general.print.to_printer);

    off_line.keys += 'X' + leave;
    result = ferrow(0, off_line);
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(lines_of(result.err), ElementsAre(HasSubstr("OFF-LINE"), HasSubstr("OFF-LINE")));
    EXPECT_FALSE(stored_defaults().general.print.to_printer);
    EXPECT_EQ(read_file("report.txt"), whole_report);
}

TEST_F(printing, an_output_that_fails_is_reported) {
    set_options({.to_file = true}, "no\\such.txt");
    const run_result result = ferrow(0, print_all + leave);
    EXPECT_THAT(lines_of(result.err), ElementsAre("Could not open file no\\such.txt"))
        << "and no key is taken for it";

    const run_options full_disk{.keys = print_all + leave,
                                .environment = {{"QOR_PRINTER", "/dev/full"}},
                                .largest_file = 200};
    set_options({.to_file = true});
    EXPECT_TRUE(failed_with(ferrow(0, full_disk), "Unable to write <report.txt> file"));
    set_options({.to_printer = true});
    EXPECT_TRUE(failed_with(ferrow(0, full_disk), "Unable to write <printer> file"));
    set_options({.to_screen = true});
    EXPECT_TRUE(failed_with(ferrow(0, full_disk), "Unable to write <scr_dsp.tmp> file"));
    EXPECT_FALSE(std::filesystem::exists("scr_dsp.tmp"));
}

TEST_F(printing, the_options_form_stores_what_was_entered_unless_it_is_left_with_escape) {
    set_options({.to_screen = true});
    const std::string entries = f3 + f4 + " \r\r \r \r\r\r \r\r \r50\r72\r1\r2\r3\r4\rout.prn";
    const std::string before = read("site.dft");
    ASSERT_TRUE(succeeded(ferrow(0, entries + escape + leave)));
    EXPECT_EQ(read("site.dft"), before);

    ASSERT_TRUE(succeeded(ferrow(0, entries + '\r' + leave)));
    const std::string after = read("site.dft");
    using namespace defaults_layout;
    using namespace general_fields;
    EXPECT_EQ(number_at<std::uint16_t>(after, general + print_options) & all_print_options,
              to_file | date | title | overwrite);
    EXPECT_STREQ(after.c_str() + printer + printer_fields::output_file_name, "out.prn");
    EXPECT_EQ((number_at<std::array<std::int16_t, 6>>(after, printer + printer_fields::page)),
              (std::array<std::int16_t, 6>{50, 72, 1, 2, 3, 4}));
}

TEST_F(printing, the_settings_can_be_listed) {
    set_options({.to_file = true, .title = true});
    start_editor_screen();
    load_print_settings();
    show_print_settings("Lot 9");
    EXPECT_EQ(screen_row(7), "      File: ON     Printer: OFF     Screen: OFF");
    EXPECT_EQ(screen_row(14), "     Site Description: Lot 9");
    EXPECT_EQ(screen_row(18), "     Top margin:    0          Bottom margin:   0");
}

TEST_F(printing, the_screen_shows_twelve_lines_at_a_time_and_leaves_no_file_behind) {
    set_options({.to_screen = true, .page_breaks = true});
    terminal screen;
    screen.start("ferrow site north 0");
    ASSERT_TRUE(screen.shows("MAIN"));
    screen.type(print_all);
    ASSERT_TRUE(screen.shows("Press any key to continue..."));
    EXPECT_THAT(screen.rows()[6], HasSubstr("│Project: site "));
    EXPECT_THAT(screen.rows()[17], HasSubstr("│2.000000  0.000000  100.000000 "));
    screen.press({"Space"});
    ASSERT_TRUE(screen.shows("2.000000  1.000000  101.000000"));
    screen.press({"Space"});
    ASSERT_TRUE(screen.shows(" Fault: 2 "));
    EXPECT_FALSE(std::filesystem::exists("scr_dsp.tmp"));
    screen.press({"Escape", "Escape"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
}

} // namespace
} // namespace qor::test
