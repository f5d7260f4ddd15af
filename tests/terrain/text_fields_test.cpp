/*
 * Checks how lines of text are split into fields, how numbers are recognised and cut to whole
 * ones, and how a survey line is divided by fixed columns. Each test calls plain functions on
 * literal text and shares no state with the others.
 */
#include "terrain/text_fields.h"

#include "platform/text.h"
#include "terrain/survey_line.h"
#include "tests/harness/sites.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor::test {
namespace {

TEST(text_fields, runs_of_delimiters_make_no_fields_and_a_newline_ends_the_line) {
    EXPECT_EQ(count_fields("1 2 3", ' '), 3);
    EXPECT_EQ(count_fields("   ", ' '), 0);
    EXPECT_EQ(count_fields(",1,,2,", ','), 2);

    // Each call moves rest past the field it returns. The newline is never passed, so further
    // calls keep giving empty fields and "56" is not reached.
    std::string_view rest = "  12  34\n56";
    for (const char* field : {"12", "34", "", ""})
        EXPECT_EQ(next_field(rest, ' '), field);
}

TEST(text_fields, numbers_are_known_by_their_characters) {
    // An empty text passes, while an exponent does not. The field test is stricter and refuses
    // even a minus sign.
    EXPECT_TRUE(is_real_text(" -12.5"));
    EXPECT_TRUE(is_real_text(""));
    EXPECT_FALSE(is_real_text("1e3"));
    EXPECT_TRUE(is_int_text("-12 "));
    EXPECT_FALSE(is_int_text("1.5"));
    EXPECT_TRUE(is_numeric_field("1.5,2\nrest", ','));
    EXPECT_FALSE(is_numeric_field("-1.5", ','));
}

TEST(text_fields, real_to_long_is_the_whole_part_of_the_printed_number) {
    // The value is rounded to six decimals before it is cut. Just below 2.9999995 it prints as
    // 2.999999 and gives 2; just above, it prints as 3.000000 and gives 3. The neighbouring
    // doubles cover both sides.
    for (const double start : {0.5, 3.99, 0.9999995, 2.9999995, 4100000.9999995}) {
        for (const double value :
             {std::nextafter(start, 0), start, std::nextafter(start, HUGE_VAL)}) {
            EXPECT_EQ(real_to_long(value), to_int(formatted("%f", value))) << value;
            EXPECT_EQ(real_to_long(-value), to_int(formatted("%f", -value))) << value;
        }
    }
    // Values out of range stop at the limits of 32 bits, and a NaN gives 0.
    EXPECT_EQ(real_to_long(1e20), 2147483647);
    EXPECT_EQ(real_to_long(-HUGE_VAL), -2147483648);
    EXPECT_EQ(real_to_long(std::nan("")), 0);
}

TEST(survey_line, is_cut_by_columns_however_short_it_is) {
    // The numbers stand at the right of their columns.
    const std::string line = survey_line("70A", "fence", "101", "        12.5",
                                         "               500000.25", "               4100000.5") +
                             "more";
    // The type needs its namespace here, because the helper function of the same name hides it.
    const qor::survey_line whole = cut_survey_line(line);
    EXPECT_EQ(whole.code, "70A     ");
    EXPECT_EQ(whole.description, "fence               ");
    EXPECT_EQ(whole.name, "101       ");
    EXPECT_EQ(whole.elevation, "        12.5");
    EXPECT_EQ(whole.x, "               500000.25");
    EXPECT_EQ(whole.y, "               4100000.5");

    // Code and description take 8 + 20 = 28 columns, so 30 characters leave two for the name and
    // none for what follows.
    const qor::survey_line cut = cut_survey_line(std::string_view{line}.substr(0, 30));
    EXPECT_EQ(cut.name, "10");
    EXPECT_EQ(cut.y, "");
}

} // namespace
} // namespace qor::test
