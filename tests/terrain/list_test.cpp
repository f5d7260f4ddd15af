/*
 * Exercises the single and double lists, the lists ordered by direction and the record pool
 * beneath them. Random changes are repeated on a std::vector and compared after every step, and
 * the number of used pool blocks shows whether nodes are given back.
 */
#include "terrain/list.h"

#include "terrain/deltri.h"
#include "terrain/point_lists.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace qor::test {
namespace {

template <class List> std::vector<int*> contents(const List& list) {
    std::vector<int*> data;
    for (int& item : list)
        data.push_back(&item);
    // The loop above does not look at count or tail, so both are compared with what it found.
    EXPECT_EQ(list.count, std::ssize(data));
    EXPECT_EQ(list.tail ? list.tail->data : nullptr, data.empty() ? nullptr : data.back());
    return data;
}

// Other tests may leave records in use, so only differences of this number mean anything.
long records_in_use() {
    return std::ranges::count_if(survey_pools().blocks, &pool_block::used);
}

TEST(list, both_kinds_follow_a_vector_through_random_changes) {
    std::array<int, 500> items{};
    std::vector<int*> model;
    auto single = new_list<int>();
    auto doubly = new_dlist<int>();
    std::mt19937 random{1};
    for (int& item : items) {
        const bool removes = !model.empty() && random() % 2 == 0;
        // With three items a removal has places 0 to 2 and an insertion 0 to 3, the last one
        // appending. An empty model always inserts, so the divisor is never zero.
        const int place = static_cast<int>(random() % (model.size() + !removes));
        // The single list is changed behind a given node, with null standing for the head, while
        // the double list takes the node at the place itself.
        auto* previous = place == 0 ? nullptr : nth_node(single.head, place - 1);
        if (removes) {
            remove_next(single, previous);
            remove_dnode(doubly, *nth_node(doubly.head, place));
            model.erase(model.begin() + place);
        } else {
            ins_node(single, previous, item);
            ins_dbly(doubly, nth_node(doubly.head, place), item);
            model.insert(model.begin() + place, &item);
        }
        ASSERT_EQ(contents(single), model);
        ASSERT_EQ(contents(doubly), model);
    }
}

TEST(list, counts_do_not_wrap_and_every_node_is_given_back) {
    const long before = records_in_use();
    int item = 0;
    auto single = new_list_header<int>();
    auto doubly = new_dlist<int>();
    // More than a signed 16-bit count can hold, which is 32767.
    for (int i = 0; i < 40000; ++i) {
        app_dbly(single, item);
        app_double(doubly, item);
    }
    auto links = new_node_pool<double_list<int>, int>(3);
    copy_list_header(create_link(links, &item).inner, doubly);
    EXPECT_EQ(single.count, 40000);
    EXPECT_EQ(nth_link(links.head, 3)->inner.count, 40000);
    // Two lists of 40000 nodes, three links from new_node_pool and one from create_link. The
    // copied header shares the nodes of doubly and adds none.
    EXPECT_EQ(records_in_use(), before + 80004);

    clear_single_list(single);
    free_dlist(std::move(doubly));
    free_list_of_lists(links);
    EXPECT_EQ(records_in_use(), before);
}

TEST(list, points_are_ordered_by_their_direction) {
    tin_point centre{{1, 1}};
    std::vector<tin_point> points{{{1, 2}, 0}, {{0, 1}, 1}, {{1, 5}, 2}, {{2, 1}, 3}, {{0, 1}, 4}};
    link_node<single_list<tin_point>, tin_point> link{.data = &centre};
    double_list<tin_point> ring;
    for (tin_point& point : points) {
        EXPECT_EQ(ins_by_ang(link, point).data, &point);
        // Compared by position, not by address: point 4 coincides with point 1, and the ring keeps
        // the earlier one.
        EXPECT_TRUE(same_point(*insbyang(ring, centre, point).data, point));
    }
    const auto numbers = [](const auto& list) {
        std::vector<int> found;
        for (const tin_point& point : list)
            found.push_back(point.number);
        return found;
    };
    // Points 0 and 2 share a direction, as do 1 and 4; this list keeps such points in the order of
    // their insertion.
    EXPECT_THAT(numbers(link.inner), testing::ElementsAre(3, 0, 2, 1, 4));
    EXPECT_THAT(numbers(ring), testing::ElementsAre(3, 2, 0, 1));

    double_list<tin_point> stack = cr_double(2);
    push_pt_stk(stack, centre);
    EXPECT_EQ(&pop_pt_stk(stack), &centre);
    EXPECT_EQ(stack.count, 2);
    // Frees the two points that cr_double made. centre is a local variable, so it must have left
    // the stack by now.
    for (tin_point& point : stack)
        delete_record(&point);
}

TEST(pool, a_handle_finds_its_record_only_while_that_is_in_use) {
    void* record = allocate_record(record_kind::triangle);
    const pool_handle handle = handle_of(record);
    EXPECT_EQ(record_at(record_kind::triangle, handle), record);
    free_record(record);
    for (const pool_handle stale : {handle, 0U, 0xFFFFFFFEU})
        EXPECT_EQ(record_at(record_kind::triangle, stale), nullptr);
#ifdef __SANITIZE_ADDRESS__
    EXPECT_DEATH(*static_cast<volatile char*>(record) = 1, "use-after-poison");
#endif
}

TEST(pool, joined_free_blocks_are_handed_out_again_one_by_one) {
    std::vector<void*> records(1500);
    std::ranges::generate(records, [] { return allocate_record(record_kind::link_node); });
    std::set<void*> in_use;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Keeps 15 of the 1500 records, which parts the 1485 freed ones into runs that can be
        // joined.
        if (i % 100 == 0)
            in_use.insert(records[i]);
        else
            free_record(records[i]);
    }
    const std::size_t blocks = survey_pools().blocks.size();
    ASSERT_EQ(coalesce_free_blocks(), pool_status::sound);
    EXPECT_LT(survey_pools().blocks.size(), blocks - 1400);

    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(in_use.insert(allocate_record(record_kind::link_node)).second);
    std::ranges::for_each(in_use, free_record);
}

} // namespace
} // namespace qor::test
