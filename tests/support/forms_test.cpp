/*
 * Runs whole forms on typed keys and checks where the keys lead, what is drawn and what reaches
 * the bound variables. The fixture's run queues the keys first and then starts the form, which
 * reads them until one ends it. Fields are bound to the tests' own variables, so results are read
 * there after the run, while keys::peek inside the typed text calls on_peek for a look at the
 * screen with the form still open.
 */
#include "support/forms.h"

#include "support/angles.h"
#include "tests/support/typing.h"

#include <limits>

namespace qor::test {
namespace {

using testing::ElementsAre;

constexpr form_colours colours{.label = 0x17, .edit = 0x70, .display = 0x1E};

class forms_test : public typing_test {
public:
    key_code run(const std::vector<form_row>& rows, const std::string& typed) {
        type_keys(typed);
        return run_form(rows, colours);
    }
};

// Moving past either end wraps: up from a leads to c, and right from c back to a. Escape also
// undoes fields that were already left, so the 1 entered in a is gone and 7 returns.
TEST_F(forms_test, keys_move_between_fields_and_decide_what_is_kept) {
    using namespace keys;
    const struct {
        std::string typed;
        key_code last;
        std::array<std::int16_t, 3> result;
    } cases[] = {
        {"1\r2\r3\r", key_enter, {1, 2, 3}},
        {"1\t2" + down + "3" + right + "4" + ctrl_d, key_ctrl_d, {4, 2, 3}},
        {up + "1" + left + "2" + shift_tab + "3" + alt_y, key_alt_y, {3, 2, 1}},
        {"1" + home + "2" + ctrl_d, key_ctrl_d, {2, 8, 9}},
        {"1\r2" + escape, key_escape, {7, 8, 9}},
    };
    for (const auto& [typed, last, result] : cases) {
        std::array<std::int16_t, 3> values{7, 8, 9};
        EXPECT_EQ(run({{1, 0, "a", int_field(values[0], 3)},
                       {2, 0, "b", int_field(values[1], 3, field_type::second_integer)},
                       {3, 0, "c", int_field(values[2], 3)}},
                      typed),
                  last);
        EXPECT_EQ(values, result) << testing::PrintToString(typed);
    }
}

TEST_F(forms_test, fields_are_shown_behind_their_labels_in_their_colours) {
    double real = -1.5;
    std::int16_t integer = 42;
    std::string left = "ab";
    std::string right = "cd";
    bool on = false;
    std::vector<int> attributes;
    // The peek comes after a tab, so the integer is the current field and has the edit colour.
    on_peek = [&] {
        seen.push_back(screen_row(1));
        attributes = {screen_attribute(1, 0), screen_attribute(1, 2), screen_attribute(1, 10),
                      screen_attribute(1, 15)};
    };
    run({{1, 0, "R:", real_field(real, -6, 2)},
         {1, 8, "I:", int_field(integer, 3)},
         {1, 13, "L:", text_field(left, -4)},
         {1, 19, "T:", text_field(right, 4)},
         {1, 25, "S:", switch_field(on)}},
        "\t" + keys::peek + keys::ctrl_d);
    EXPECT_THAT(seen, ElementsAre("R: -1.50I: 42L:ab  T:  cdS:< OFF >"));
    EXPECT_THAT(attributes,
                ElementsAre(colours.label, colours.display, colours.edit, colours.display));
}

// The edge lies at a million: -1e6 is replaced by 0, while -999999.99 is kept. NaN becomes 0 too.
TEST_F(forms_test, a_real_out_of_range_starts_as_zero_and_a_wide_one_is_shown_whole) {
    const struct {
        double start;
        int decimals;
        std::string shown;
        double result;
    } cases[] = {
        {1e20, 2, "[    0.00]", 0},
        {-1e6, 2, "[    0.00]", 0},
        {std::numeric_limits<double>::quiet_NaN(), 2, "[    0.00]", 0},
        {123456.78, 2, "[123456.78", 123456.78},
        {-999999.99, 2, "[-999999.99", -999999.99},
    };
    watch_row(1);
    for (const auto& [start, decimals, shown, result] : cases) {
        double value = start;
        // Column 9 lies just behind the 8 places of the field. The bracket survives when the
        // number fits, but 123456.78 with its 9 characters covers it.
        put_text(1, 9, "]", colours.label);
        run({{1, 0, "[", real_field(value, -8, decimals)}}, keys::peek + "\r");
        EXPECT_EQ(seen.back(), shown);
        EXPECT_EQ(screen_row(1), shown);
        EXPECT_EQ(value, result);
    }
}

// In a field of 6 places, -0.5236 takes 7 characters, so a shorter result must clear the column
// behind the field as well.
TEST_F(forms_test, a_wide_number_that_shrinks_leaves_nothing_behind_its_field) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "-0.5236"}, {"1.5", "1.5000"}, {"-0", "0.0000"}, {"-1.5708", "-1.5708"}};
    for (const auto& [typed, shown] : cases) {
        double angle = -0.5236;
        std::int16_t count = 12345;
        // Enter leaves the angle, and the backspace then shortens 12345 to 1234; the column of the
        // lost digit must fall back to the window colour.
        run({{1, 0, "", real_field(angle, -6, 4)}, {2, 0, "", int_field(count, 3)}},
            typed + "\r\b\r");
        EXPECT_EQ(screen_row(1), shown);
        EXPECT_EQ(screen_row(2), "1234");
        EXPECT_EQ(screen_attribute(2, 4), screen_colours.window);
    }
}

// Ctrl-D ends the form in its first field, so the second is never entered and keeps its third
// decimal.
TEST_F(forms_test, only_the_reals_that_were_visited_are_rounded) {
    double visited = 1.236;
    double passed_over = 1.236;
    run({{1, 0, "", real_field(visited, 8, 2)}, {2, 0, "", real_field(passed_over, 8, 2)}},
        keys::ctrl_d);
    EXPECT_EQ(visited, 1.24);
    EXPECT_EQ(passed_over, 1.236);
}

// Choices match enumerators by position, so a space moves face on to solid, the third. 77 has no
// choice and turns into line although its field is never entered. After the text, up enters the
// choice field a second time.
TEST_F(forms_test, switches_enumerations_and_stored_texts_are_bound_directly) {
    enum class shape : std::int16_t { line, face, solid };
    const choice_list shapes = cycle_choices({{"Line", "L"}, {"Face", "F"}, {"Solid", "S"}});
    bool on = true;
    bool off = false;
    shape moved = shape::face;
    auto damaged = static_cast<shape>(77);
    fixed_text<8> layer;
    layer = "old";
    run({{1, 0, "", switch_field(on)},
         {2, 0, "", choice_field(moved, 6, shapes)},
         {3, 0, "", text_field(layer, -7)},
         {4, 0, "", switch_field(off)},
         {5, 0, "", choice_field(damaged, 6, shapes)}},
        " \t \tcontours" + keys::up + keys::ctrl_d);
    EXPECT_FALSE(on);
    EXPECT_EQ(moved, shape::solid) << "a field entered again stays at its choice";
    EXPECT_EQ(layer.str(), "contour");
    EXPECT_FALSE(off);
    EXPECT_EQ(damaged, shape::line);
    EXPECT_EQ(screen_row(2), "< S     >");
}

TEST_F(forms_test, each_kind_of_angle_has_its_sign_and_its_check) {
    angle_units = angle_notation::degrees;
    // A refused value costs a key for its message, and is then shortened by a digit.
    const std::string mend = "\r \b\r";
    // Positive and quadrant angles drop the minus: -91 is refused as 91 and shortened to 9. A
    // bearing takes -999 but refuses 998.
    const std::tuple<field_type, std::string, double> cases[] = {
        {field_type::angle, "-365" + mend, -36},
        {field_type::second_angle, "-999" + mend, -99},
        {field_type::positive_angle, "-359.3\r", 359.3},
        {field_type::quadrant_angle, "-91" + mend, 9},
        {field_type::bearing, "-999\r", -999},
        {field_type::bearing, "998" + mend, 99},
    };
    for (const auto& [type, typed, result] : cases) {
        double value = 0;
        run({{1, 0, "", real_field(value, 10, 4, type)}}, typed);
        EXPECT_EQ(value, result) << testing::PrintToString(typed);
    }
}

TEST_F(forms_test, a_form_built_field_by_field_is_empty_after_its_run) {
    std::int16_t digit = 1;
    std::string soil;
    const choice_list soils{{"10 10 2 1 7 7 7 7 Soil\n"}, {"Clay", "CLAY"}, {"Sand", "SAND"}};
    form fields;
    add_field(fields, {1, 0, int_field(digit, 1, field_type::digit), "", colours});
    // The column given is that of the label; the field follows its 4 characters, in column 5.
    add_labelled_field(fields, " in ",
                       {1, 1, list_field(soil, field_type::pick_list, 6, soils, 2), "", colours});
    // The digit field refuses 9 and keeps 3. The list starts at entry 2, Sand, and plus wraps to
    // entry 1.
    type_keys("39\r+\r");
    EXPECT_EQ(run_form(fields), key_enter);
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(screen_row(1), "3 in CLAY");
    EXPECT_EQ(digit, 3);
    EXPECT_EQ(soil, "CLAY");
    EXPECT_EQ(run_form(fields), key_enter) << "an empty form asks for no key";
}

TEST_F(forms_test, help_is_wrapped_in_its_area_and_stays_until_a_field_has_its_own) {
    // The area has two rows of 6 columns but puts 5 characters in each, so klm finds no room. The
    // shorter text of the third field must also clear the second row.
    help_area = {{20, 2, 21, 7}, 0x30};
    on_peek = [&] { seen.push_back(screen_row(20) + '|' + screen_row(21) + '|' + screen_row(22)); };
    std::int16_t value = 0;
    run({{1, 0, "", int_field(value, 3), "abcdefghijklm"},
         {2, 0, "", int_field(value, 3)},
         {3, 0, "", int_field(value, 3), "xy"}},
        keys::peek + "\r" + keys::peek + "\r" + keys::peek + "\r");
    EXPECT_THAT(seen, ElementsAre("  abcde|  fghij|", "  abcde|  fghij|", "  xy||"));
    EXPECT_EQ(screen_attribute(21, 7), 0x30);
}

} // namespace
} // namespace qor::test
