#include "programs/ferrow/fault_views.h"
#include "programs/ferrow/window.h"
#include "tests/harness/project.h"

#include <set>
#include <tuple>

namespace qor::test {
namespace {

constexpr key_code list_keys[] = {key_up,   key_down,  key_page_up, key_page_down,
                                  key_left, key_right, key_home,    key_end};

std::tuple<int, int, int> state_of(const fault_list& list) {
    return {list.count, list.page_first, list.current};
}

TEST(list_moves, lead_to_the_page_and_fault_that_the_user_expects) {
    struct move {
        fault_list from; // count, first of the page, current
        key_code key;
        int page_first;
        int current;
    };
    const move moves[] = {
        {{13, 0, 0}, key_up, 0, 12},          {{40, 0, 0}, key_shift_tab, 14, 39},
        {{60, 30, 30}, key_up, 5, 29},        {{40, 14, 14}, key_up, 0, 13},
        {{26, 0, 25}, key_down, 0, 0},        {{27, 0, 25}, key_tab, 25, 26},
        {{40, 0, 12}, key_down, 0, 13},       {{40, 0, 3}, key_page_down, 0, 25},
        {{40, 0, 25}, key_page_down, 25, 26}, {{40, 25, 39}, key_page_down, 0, 0},
        {{40, 13, 20}, key_page_up, 13, 13},  {{40, 0, 0}, key_page_up, 14, 39},
        {{40, 14, 30}, key_home, 0, 0},       {{40, 0, 5}, key_end, 14, 39},
        {{27, 25, 26}, key_end, 25, 26},      {{25, 0, 5}, key_end, 0, 24},
        {{12, 0, 11}, key_right, 0, 11},      {{12, 0, 5}, key_left, 0, 5},
        {{13, 0, 5}, key_right, 0, 5},        {{13, 0, 5}, key_left, 0, 12},
        {{30, 0, 5}, key_right, 0, 18},       {{30, 0, 18}, key_right, 13, 29},
        {{20, 0, 10}, key_right, 0, 19},      {{20, 0, 15}, key_right, 0, 2},
        {{40, 14, 30}, key_right, 0, 3},      {{30, 25, 27}, key_right, 0, 2},
        {{60, 0, 18}, key_right, 13, 31},     {{20, 0, 4}, key_left, 0, 17},
        {{20, 0, 10}, key_left, 0, 19},       {{40, 0, 4}, key_left, 14, 31},
        {{40, 13, 15}, key_left, 0, 2},       {{30, 4, 6}, key_left, 0, 2},
        {{40, 14, 30}, key_left, 14, 17},
    };
    for (const auto& [from, key, page_first, current] : moves)
        EXPECT_EQ(state_of(fault_list_after_key(from, key).value()),
                  state_of({from.count, page_first, current}))
            << "key " << key << " at " << testing::PrintToString(state_of(from));
}

TEST(list_moves, a_deletion_keeps_the_place_or_steps_back) {
    EXPECT_EQ(state_of(fault_list_after_delete({40, 13, 20})), state_of({39, 13, 20}));
    EXPECT_EQ(state_of(fault_list_after_delete({40, 14, 39})), state_of({39, 14, 38}));
    EXPECT_EQ(state_of(fault_list_after_delete({51, 50, 50})), state_of({50, 25, 49}));
    EXPECT_EQ(state_of(fault_list_after_delete({14, 13, 13})), state_of({13, 0, 12}));
}

bool is_on_the_page(const fault_list& list) {
    return list.page_first >= 0 && list.current >= list.page_first &&
           list.current <= list.page_first + 25 && list.current < list.count;
}

/// The screen shows the page, and of its entries that of the current fault alone is highlighted,
/// even where another fault has the same number.
testing::AssertionResult screen_shows(const fault_browser& faults) {
    const fault_list& list = faults.list;
    for (int row = 0; row < 13; ++row) {
        const std::string text = screen_row(6 + row) + std::string(80, ' ');
        for (const int column : {5, 40}) {
            const int fault = list.page_first + row + (column == 5 ? 0 : 13);
            std::string entry = fault < list.count
                                    ? " Fault: " + std::to_string(faults.store.index[fault].number)
                                    : "";
            entry.resize(14, ' ');
            const bool highlighted = screen_attribute(6 + row, column) == accent_colour;
            if (text.substr(column, 14) != entry || highlighted != (fault == list.current))
                return testing::AssertionFailure() << "fault " << fault << " in: " << text;
        }
    }
    return testing::AssertionSuccess();
}

using list_screen = scratch_test;

TEST_F(list_screen, highlights_the_current_fault_after_any_sequence_of_keys_and_deletions) {
    start_editor_screen();
    fault_browser faults;
    for (int fault = 0; fault < 40; ++fault)
        faults.store.index.push_back({.number = 1 + fault / 2});

    const std::set drawn_counts{1, 12, 13, 14, 25, 26, 27, 40};
    std::set<std::tuple<int, int, int>> seen;
    for (std::vector<fault_list> open{reset_fault_list(40)}; !open.empty();) {
        const fault_list list = open.back();
        open.pop_back();
        if (!seen.insert(state_of(list)).second) continue;
        ASSERT_TRUE(is_on_the_page(list)) << testing::PrintToString(state_of(list));
        for (const key_code key : list_keys)
            open.push_back(fault_list_after_key(list, key).value());
        if (list.count > 1) open.push_back(fault_list_after_delete(list));

        if (!drawn_counts.contains(list.count)) continue;
        faults.list = list;
        draw_fault_list(faults);
        const key_code key = list_keys[seen.size() % std::size(list_keys)];
        ASSERT_TRUE(move_in_list(faults, key));
        ASSERT_TRUE(screen_shows(faults)) << key << testing::PrintToString(state_of(list));
    }
    EXPECT_TRUE(seen.contains({1, 0, 0}));
}

} // namespace
} // namespace qor::test
