#include "programs/ferrow/report_layout.h"
#include "tests/harness/project.h"

#include <initializer_list>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class report_layout : public project_test {
public:
    report_layout() { defaults.printer = {.page_length = 66, .page_width = 80}; }

    static std::string laid_out(std::initializer_list<std::string_view> lines) {
        report_page page{.site_description = "Lot 9"};
        print_page_header(page);
        for (const std::string_view line : lines)
            lay_out_line(page, line);
        return page.text;
    }
};

TEST_F(report_layout, the_header_has_its_parts_in_order_between_the_margins) {
    defaults.general.description = "Quarry";
    defaults.general.print = {.date = true, .title = true, .site_line = true, .page_numbers = true};
    defaults.printer = {.page_width = 60, .left_margin = 4, .right_margin = 10, .top_margin = 3};
    EXPECT_THAT(lines_of(laid_out({"text"})),
                ElementsAre(std::string(43, ' ') + "page 1", "", "",
                            std::string(24, ' ') + "Quarry", "",
                            MatchesRegex("    Project: site {8}[A-Z].{18} [0-9]{4}"), "    Lot 9",
                            "", "    text"));
}

TEST_F(report_layout, long_lines_continue_behind_the_left_margin) {
    defaults.printer = {.page_width = 10, .left_margin = 2, .right_margin = 3};
    EXPECT_EQ(laid_out({"abc", "abcd", "abcdefghi"}),
              "  Project: site\n  abc\n  abcd\n  \n  abcd\n  efgh\n  i\n");
}

TEST_F(report_layout, a_full_page_is_followed_by_a_form_feed_and_a_header) {
    defaults.general.print = {.page_numbers = true, .page_breaks = true};
    defaults.printer = {.page_length = 8, .page_width = 7, .bottom_margin = 1};
    EXPECT_EQ(laid_out({"a", "b", "c", "wrapped", "d", "e"}),
              "page 1\nProject: site\na\nb\nc\n\f"
              "page 2\nProject: site\nwrappe\nd\nd\n\f"
              "page 3\nProject: site\ne\n");
}

TEST_F(report_layout, settings_that_leave_no_room_still_give_a_readable_report) {
    defaults.general.print = {.page_breaks = true};
    const printer_block settings[] = {
        {},
        {.page_length = 66, .page_width = 80, .right_margin = 999, .bottom_margin = 999},
        {.page_length = -1, .page_width = -1, .left_margin = -9, .top_margin = -9},
    };
    for (const printer_block& printer : settings) {
        defaults.printer = printer;
        EXPECT_EQ(laid_out({"first", "second"}), "Project: site\nfirst\nsecond\n");
    }
}

TEST_F(report_layout, has_helpers_for_tables) {
    std::string line = "z";
    append_column(line, -2.346, 8, 2);
    EXPECT_EQ(line, "z   -2.35");
    EXPECT_EQ(digit_value('9'), 9);
    EXPECT_EQ(digit_value(':'), 0);
}

} // namespace
} // namespace qor::test
