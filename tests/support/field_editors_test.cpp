/*
 * Types keys into the editors of single fields and checks the value, the returned key and the
 * screen. enter_field queues the text with a final Enter and returns a place in the top left
 * corner, so its call can stand as the argument of the editor that then reads those keys. The
 * tables start each case from a fresh copy, because the editors change the value in place.
 */
#include "support/field_editors.h"

#include "tests/support/typing.h"

#include <cmath>

namespace qor::test {
namespace {

using testing::ElementsAre;

constexpr colour edit_attribute = 0x70;

class field_editors_test : public typing_test {
public:
    /// A field in the screen's corner, as a form enters it, and the keys that the user will type.
    field_place enter_field(int width, const std::string& typed) {
        // Both parts count as untouched, so the first digit replaces what is shown instead of
        // being added to it.
        first_key = {.whole_part = true, .fraction_part = true};
        type_keys(typed + "\r");
        return {0, 0, width, edit_attribute};
    }
};

// The tables mark a field that accepts a minus sign by a negative width: -0.5 typed at -8 stays
// negative, while -3x typed at 8 gives 3.
value_sign sign_of(int width) {
    return width < 0 ? value_sign::any : value_sign::positive;
}

// A first digit wipes both parts, so 3 over 12.75 gives 3. The point switches between the parts:
// in 1.5.2 the 2 goes back to the whole part and makes 12.5. A backspace first keeps the old
// digits, so 12.5 becomes 1.5 and .7 then makes 1.57. Width 8 with 2 decimals leaves 5 whole
// digits, and 1234567.891 ends as 12345.89.
TEST_F(field_editors_test, reals_are_typed_in_two_parts) {
    const struct {
        double start;
        int width, decimals;
        std::string typed;
        double result;
    } cases[] = {
        {12.75, 8, 2, "3", 3},
        {12.75, 8, 2, "3.5", 3.5},
        {12.75, 8, 2, ".5", 0.5},
        {12.75, 8, 2, "1.5.2", 12.5},
        {12.75, 8, 2, "1234567.891", 12345.89},
        {12.75, 8, 2, "\b", 1.75},
        {12.75, 8, 2, "\b\b\b4", 4.75},
        {12.75, 8, 2, ".\b1", 12.71},
        {12.75, 8, 2, ".\b\b\b", 12},
        {12.5, 8, 2, "\b.7", 1.57},
        {12.75, 8, 2, "-3x", 3},
        {12.75, -8, 2, "-0.5", -0.5},
        {12.75, -8, 2, "-.5", -0.5},
        {12.75, -8, 2, "3-.-1", 3.1},
        {12.75, -8, 2, "\b\b-2", -2.75},
        {1.25, -6, 4, "-0.5", -0.5},
        {1.25, -6, 4, "-1.5708", -1.5708},
        {1.25, -6, 4, "-12\b3.5", -3.5},
        {1.25, 4, 2, "\b7", 7.25},
        {1, 4, 0, "1234.5", 1234},
        {0, -14, 4, "4100000.1234", 4100000.1234},
        {0.5235987756, -6, 4, "0.5236", 0.5236},
        // With nothing typed, the value is the one that was shown.
        {0.5235987756, -6, 4, "", 0.5236},
        {4100000.123456, 14, 4, "x-.\x01.", 4100000.1235},
        // Wider than the field.
        {-999999.25, -8, 2, "", -999999.25},
        {-999999.25, -8, 2, "\b", -99999.25},
        {-999999.25, -8, 2, "1234567", 12345},
    };
    for (const auto& [start, width, decimals, typed, result] : cases) {
        double value = start;
        EXPECT_EQ(edit_real_field(enter_field(width, typed), value, decimals, sign_of(width)),
                  key_enter);
        EXPECT_EQ(value, result) << start << " and " << testing::PrintToString(typed);
    }
}

TEST_F(field_editors_test, a_minus_sign_alone_leaves_plain_zero) {
    double value = 0;
    edit_real_field(enter_field(8, "-"), value, 2, value_sign::any);
    // Negative zero equals zero in a comparison, so the sign bit itself has to be looked at.
    EXPECT_FALSE(std::signbit(value));
}

TEST_F(field_editors_test, the_break_key_discards_a_typed_real) {
    register_hot_key(scan_code::insert, [] { return 199; });
    double value = 2.5;
    // The handler's code ends the editor and is returned by it; the 7 typed before must not reach
    // the value.
    EXPECT_EQ(edit_real_field(enter_field(8, "7" + keys::insert), value, 2, value_sign::any), 199);
    EXPECT_EQ(value, 2.5);
}

TEST_F(field_editors_test, the_cursor_follows_the_typing_and_is_hidden_afterwards) {
    std::vector<std::pair<std::string, int>> states;
    on_peek = [&] { states.emplace_back(screen_row(0), get_cursor().column); };
    double value = 12.5;
    const std::string typed = keys::peek + "." + keys::peek + ".7" + keys::peek;
    edit_real_field(enter_field(8, typed), value, 3, value_sign::any);
    // The whole part has four places, so its last digit is in column 3. After the point the cursor
    // stands behind the 5, in column 6, because trailing zeros do not count. The second point
    // returns to the whole part, where 7 replaces the old number.
    EXPECT_THAT(states, ElementsAre(std::pair{"  12.500", 3}, std::pair{"  12.500", 6},
                                    std::pair{"   7.000", 3}));
    EXPECT_EQ(screen_attribute(0, 0), edit_attribute);
    EXPECT_GE(get_cursor().row, screen_rows);
}

// A digit that would overflow is dropped: 32768 stops at 3276, and 700001 stays at 7000 since each
// further digit is too much. The width limits typing but does not cut a wider start value, so
// 12345 survives in 3 places.
TEST_F(field_editors_test, integers_stay_within_their_field_and_sixteen_bits) {
    const struct {
        std::int16_t start;
        int width;
        std::string typed;
        std::int16_t result;
    } cases[] = {
        {42, 3, "7", 7},        {42, 3, "007", 7},         {42, 3, "1234", 123},
        {42, 3, "\b5", 45},     {42, 3, "\b\b\b", 0},      {42, 3, "-5.x", 5},
        {42, -3, "-5", -5},     {42, -3, "5-", 5},         {42, -3, "\b\b-8", -8},
        {42, -3, "-", 0},       {0, 6, "32767", 32767},    {0, 6, "32768", 3276},
        {0, 6, "700001", 7000}, {0, -7, "-32768", -32768}, {0, -7, "-32769", -3276},
        {12345, 3, "", 12345},  {12345, 3, "9876", 987},
    };
    for (const auto& [start, width, typed, result] : cases) {
        std::int16_t value = start;
        edit_int_field(enter_field(width, typed), value, sign_of(width));
        EXPECT_EQ(value, result) << start << " and " << testing::PrintToString(typed);
    }
}

TEST_F(field_editors_test, a_digit_goes_from_0_to_4_and_ignores_ctrl_d) {
    const std::pair<std::string, int> cases[] = {
        {"", 2}, {"14", 4}, {"5", 2}, {"\b", 0}, {keys::ctrl_d + "3", 3}};
    for (const auto& [typed, result] : cases) {
        std::int16_t value = 2;
        EXPECT_EQ(edit_digit_field(enter_field(1, typed), value), key_enter);
        EXPECT_EQ(value, result) << testing::PrintToString(typed);
    }
}

// A negative width aligns left; a positive one aligns right and pads the value itself with spaces.
// A text too long for its field stays whole until a key is typed: a backspace first cuts it to the
// 5 characters longe and then gives long.
TEST_F(field_editors_test, texts_fill_their_whole_width_from_either_side) {
    const struct {
        std::string start;
        int width;
        std::string typed, result;
    } cases[] = {
        {"old", -5, "", "old"},
        {"old", -5, "a b", "a b"},
        {"old", -5, "abcdefg", "abcde"},
        {"old", -5, "\bx\x01", "olx"},
        {"old", -5, "\b\b\b\b", ""},
        {"old", 5, "", "  old"},
        {"old", 5, "05", "   05"},
        {"old", 5, "abcdefg", "abcde"},
        {"old", 5, "\b", "   ol"},
        {"longer text", -5, "", "longer text"},
        {"longer text", 5, "", "longer text"},
        {"longer text", -5, "\b", "long"},
        {"longer text", -5, "x", "x"},
    };
    for (const auto& [start, width, typed, result] : cases) {
        std::string value = start;
        edit_string_field(enter_field(width, typed), value);
        EXPECT_EQ(value, result) << start << " and " << testing::PrintToString(typed);
    }
}

TEST_F(field_editors_test, an_answer_is_its_preset_until_a_key_replaces_it) {
    // The three calls use up these keys in turn: Enter alone, y with Enter, then y with Escape.
    type_keys("\ry\ry\x1B");
    const typed_answer kept = read_answer({0, 0, -4}, "No");
    const typed_answer typed = read_answer({0, 0, -4}, "No");
    const typed_answer escaped = read_answer({0, 0, -4}, "No");
    EXPECT_EQ(kept.text, "No");
    EXPECT_EQ(typed.text, "y");
    EXPECT_FALSE(kept.escaped || typed.escaped);
    EXPECT_TRUE(escaped.escaped);
    EXPECT_FALSE(is_yes(kept.text) || is_yes(""));
    EXPECT_TRUE(is_yes(typed.text) && is_yes("Yes"));
}

TEST_F(field_editors_test, a_free_line_has_the_opposite_sign_rule_and_ignores_escape) {
    register_hot_key(scan_code::insert, [] { return key_code{key_escape}; });
    // The handler's Escape and Ctrl-D are both skipped, x is erased, and e finds no room in 4
    // places.
    EXPECT_EQ(read_line(enter_field(4, "a" + keys::insert + keys::ctrl_d + "bx\bcde")), "abcd");
    EXPECT_EQ(read_line(enter_field(-4, "ab")), "  ab");
    EXPECT_EQ(read_labelled_line(enter_field(4, "ab" + keys::down + "c"), "Name: ", 0x1E), "ab");
    EXPECT_EQ(screen_row(0), "Name: ab");
    EXPECT_EQ(screen_attribute(0, 5), 0x1E);
    EXPECT_EQ(screen_attribute(0, 9), edit_attribute);
}

choice_list soils(std::string_view heading) {
    choice_list list;
    // The heading is entry 0 and starts with numbers, here the count and then the preset index, so
    // the choices begin at 1.
    add_choice(list, heading, "");
    add_choice(list, "Clay", "C");
    add_choice(list, "Gravel", "G");
    add_choice(list, "Sand", "S");
    return list;
}

// An index outside 1 to 3 gives way to the preset, and a preset outside the list to 1. A count of
// 9 is cut to the 3 real entries, while a count of 2 wraps before Sand is reached.
TEST_F(field_editors_test, a_cycle_wraps_and_trusts_neither_its_index_nor_its_count) {
    const struct {
        std::string_view heading;
        int index;
        std::string typed, result, shown;
    } cases[] = {
        {"3 2\n", 0, "x+", "G", "Gravel"}, {"3 2\n", 3, "", "S", "Sand"},
        {"3 2\n", 0, "  ", "C", "Clay"},   {"3 2\n", 9, "", "G", "Gravel"},
        {"3 7\n", -1, "", "C", "Clay"},    {"9 3\n", 0, " ", "C", "Clay"},
        {"2 2\n", 0, " ", "C", "Clay"},    {"", 0, " ", "?", "?"},
    };
    for (auto [heading, index, typed, result, shown] : cases) {
        std::string value = "?";
        edit_cycle_choice(enter_field(7, typed), value, soils(heading), index);
        EXPECT_EQ(value, result) << heading;
        EXPECT_EQ(screen_row(0), shown) << heading;
    }
}

TEST_F(field_editors_test, a_pick_list_pops_up_wraps_both_ways_and_goes_away) {
    put_text(4, 0, "underneath it", 7);
    std::vector<int> attributes;
    on_peek = [&] {
        for (int row = 0; row < 7; ++row)
            seen.push_back(screen_row(row));
        // The title, the frame, an ordinary row and the chosen row, in this order, each have a
        // colour from the heading.
        attributes = {screen_attribute(2, 3), screen_attribute(2, 2), screen_attribute(3, 3),
                      screen_attribute(5, 8)};
    };
    std::string value;
    int index = 0;
    // From the preset Clay, minus wraps back to Sand, which the peek sees; the two pluses go on to
    // Clay and Gravel.
    edit_pick_list(enter_field(3, "-" + keys::peek + "++"), value,
                   soils("2 2 3 1 11 12 13 14 Soil\n"), index);

    EXPECT_THAT(seen, ElementsAre("S", "", "  ┌Soil──┐", "  │Clay  │", "un│Gravel│ it",
                                  "  │Sand  │", "  └──────┘"));
    EXPECT_THAT(attributes, ElementsAre(11, 14, 13, 12));
    EXPECT_EQ(value, "G");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(screen_row(4), "underneath it");
}

TEST(justified_text, only_a_lone_zero_makes_way) {
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"  0", true, "  5"}, {"  0", false, " 05"}, {" 10", true, "105"},
        {" -0", true, "-05"}, {"123", true, "123"},  {"", true, ""}};
    for (auto [text, replace_zero, result] : cases) {
        // Worked out before the call, which changes the text. The function returns true when it
        // has left the text as it was.
        const bool stays = text == result;
        EXPECT_EQ(shift_in_right(text, '5', replace_zero), stays);
        EXPECT_EQ(text, result);
    }
    EXPECT_EQ(significant_digits("2050"), 3);
    EXPECT_EQ(significant_digits("0000"), 0);
}

} // namespace
} // namespace qor::test
