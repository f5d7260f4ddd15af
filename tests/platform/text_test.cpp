/*
 * Checks the conversions between text and numbers, along with formatting, upper case and the
 * clock. Where the C library has a counterpart, its result is the expected value, and random
 * inputs with a fixed seed widen the comparison while keeping failures repeatable. The scanning
 * functions take a number off the front of a view and advance it, so their tests check the
 * remaining text as well as the value.
 */
#include "platform/text.h"

#include "platform/clock.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace qor::test {
namespace {

TEST(text, formatted_has_no_length_limit) {
    // With the two digits added, the middle lengths give 255, 256 and 257 characters, on both
    // sides of a 256-byte buffer.
    for (const std::size_t length : {0, 253, 254, 255, 5000}) {
        const std::string text(length, 'x');
        EXPECT_EQ(formatted("%s%02d", text.c_str(), 7), text + "07");
    }
}

TEST(text, append_real_writes_what_printf_writes) {
    std::vector<double> values{0.0, -0.0, 0.5, 1.5, 2.5, 0.125, -0.0004, 9.9995, 1e308, 5e-324};
    std::mt19937_64 random{1};
    for (int i = 0; i < 3000; ++i) {
        // Multiples of 0.0005 up to 4.1 million, so three decimals often have to be rounded at or
        // near a tie.
        values.push_back(static_cast<double>(random() % 8'200'000'000) / 2000);
        // A random bit pattern covers the whole range of exponents; infinities and NaNs are left
        // out.
        if (const auto any = std::bit_cast<double>(random()); std::isfinite(any))
            values.push_back(any);
    }
    for (const double value : values) {
        for (const auto& [width, decimals] : {std::pair{0, 0}, {12, 3}, {-12, 2}, {3, 17}}) {
            // The longest result needs 309 digits, a point, 17 decimals and a sign, 328
            // characters, so it fits with the prefix and the end mark.
            char expected[400];
            std::snprintf(expected, sizeof expected, "z%*.*f", width, decimals, value);
            // The leading z shows that the function appends and keeps what was there.
            std::string text = "z";
            append_real(text, value, width, decimals);
            ASSERT_EQ(text, expected);
        }
    }
}

TEST(text, scan_real_takes_one_number_off_the_front) {
    const struct {
        std::string_view text;
        double value;
        std::string_view rest;
    } cases[] = {{" \t\r\n12.5 7", 12.5, " 7"},
                 {"+3,4", 3, ",4"},
                 {"-.5", -0.5, ""},
                 {"5.", 5, ""},
                 {"1E+3x", 1000, "x"},
                 {"2e", 2, "e"},
                 {"0x10", 0, "x10"},
                 {"4100000.001", 4100000.001, ""}};
    // Bound by value, because scanning moves the start of the view.
    for (auto [text, value, rest] : cases) {
        EXPECT_EQ(scan_real(text), value);
        EXPECT_EQ(text, rest);
    }
}

TEST(text, decimals_of_any_length_are_rounded_as_the_c_library_does) {
    std::mt19937 random{1};
    for (int i = 0; i < 20000; ++i) {
        // Up to 22 digits is more than a 64-bit integer can hold, so simply collecting the digits
        // in one would go wrong.
        std::string text(1 + random() % 22, '0');
        for (char& digit : text)
            digit = static_cast<char>('0' + random() % 10);
        text.insert(random() % (text.size() + 1), ".");
        if (i % 2 == 0) text.insert(0, "-");
        if (i % 7 == 0) text += "e-3";
        ASSERT_EQ(parse_real(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(text, what_is_no_number_is_left_in_place) {
    for (const std::string_view wrong :
         {"", "  ", " .", "+", "+-1", "- 1", "nan", "-inf", "e5", "1e999"}) {
        std::string_view text = wrong;
        EXPECT_EQ(scan_real(text), std::nullopt) << wrong;
        // A failed scan restores even the blanks it skipped. A number too large for the type,
        // 1e999, counts as a failure too.
        EXPECT_EQ(text, wrong);
        EXPECT_EQ(to_real(wrong), 0);
    }
    EXPECT_EQ(parse_real(" 1.5 \r"), 1.5);
    EXPECT_EQ(parse_real("1.5 m"), std::nullopt);
}

TEST(text, whole_numbers_stay_within_their_type) {
    std::string_view text = " +17.5";
    EXPECT_EQ(scan_int(text), 17);
    EXPECT_EQ(scan_int(text), std::nullopt);
    EXPECT_EQ(text, ".5");
    EXPECT_EQ(to_int("-2147483648"), -2147483648);
    // One above the largest 32-bit value gives 0 and does not wrap to a negative number.
    EXPECT_EQ(to_int("2147483648"), 0);
}

TEST(text, upper_case_touches_only_the_letters) {
    // The signs are the direct neighbours of a, z, A and Z in ASCII, where a range check off by
    // one would show.
    EXPECT_EQ(upper_case("`az{@AZ[\xE9"), "`AZ{@AZ[\xE9");
}

TEST(clock, gives_the_local_time_in_24_characters) {
    const std::time_t before = std::time(nullptr);
    const std::string text = local_time_text() + '\n';
    const std::time_t after = clock_seconds();
    std::vector<std::string> possible;
    // The clock may tick during the test, so each second from before to after is accepted. ctime
    // ends its text with a line feed, hence the one added above.
    for (std::time_t moment = before; moment <= after; ++moment)
        possible.emplace_back(std::ctime(&moment));
    EXPECT_THAT(possible, testing::Contains(text));
}

} // namespace
} // namespace qor::test
