/*
 * Tests the way of data points from a text file to the point cache. A scan finds the count,
 * extents and elevation sum; the sort then orders the points by strip and along each strip,
 * through temporary runs that are merged into a page file; read_page finally takes one page at a
 * time into the cache. The scan must come before the sort, which needs its total and extents.
 * Elevations often serve as labels that show where each input point ended up.
 */
#include "terrain/data_files.h"
#include "terrain/deltri.h"
#include "terrain/pageio.h"
#include "terrain/plot.h"
#include "terrain/point_pages.h"
#include "terrain/point_sort.h"
#include "terrain/random_points.h"
#include "terrain/run.h"
#include "tests/harness/faults.h"
#include "tests/harness/sites.h"

#include <algorithm>
#include <cmath>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;

// The count is passed apart from the points so that a test can write one that does not match them.
// A group takes 2 bytes and 28 for each point, so two points make 58 bytes.
std::string group_of(std::int16_t count, const site& points) {
    std::string bytes = bytes_of(count);
    for (const point3& p : points)
        bytes += bytes_of(p, 0);
    return bytes;
}

std::vector<double> elevations(const site& points) {
    std::vector<double> values;
    for (const point3& p : points)
        values.push_back(p.z);
    return values;
}

/// The same points, each with its place in the input as its elevation.
site numbered(site points) {
    // Numbering starts at 1, so that no point is dropped as a zero elevation when run.z_switch is
    // set.
    double number = 0;
    for (point3& p : points)
        p.z = ++number;
    return points;
}

struct point_input_test : project_test {
    std::vector<int> page_sizes;

    random_point_file open(std::string_view text) const {
        write("northpnt.txt", text);
        return {open_data_text(data_file::pnt_txt, "north")};
    }

    /// The points of the page file that the sort makes.
    site sorted(const site& points, std::optional<strip_plan> strips = {}) {
        init_dtm();
        // One reader serves both passes: the scan reads the text to its end and the sort reads it
        // again.
        random_point_file text = open(point_text(points));
        const long total = scan_random_points(text).total;
        sort_random_points(text, strips.value_or(plan_strips(total)), total);

        const std::string bytes = read("northpnt.bin");
        site stored;
        page_sizes.clear();
        // Walks from page to page, each a 16-bit count with 28 bytes for each point, and notes the
        // sizes for the caller. page_sizes describes the latest sort, as it is cleared each time.
        for (std::size_t at = 0; at < bytes.size();) {
            page_sizes.push_back(number_at<std::int16_t>(bytes, at));
            at += 2;
            for (int i = 0; i < page_sizes.back(); ++i, at += 28)
                stored.push_back(number_at<point3>(bytes, at));
        }
        return stored;
    }

    // The first line of the log is the status, and the last one is the message.
    std::string failure() const { return lines_of(read("err.log")).back(); }
};

TEST_F(point_input_test, every_form_of_a_line_is_read) {
    // Labels, commas, empty fields and trailing text are passed over, and with four or more
    // numbers the first is not a coordinate. Lines starting with # or ; hold no point, and the
    // character 0x1A ends the text, so the second read finds nothing.
    for (const char* line :
         {"12.5 -100.25 7", "  P17   12.5 -100.25 7.  ", "12.5,-100.25,7", "0 12.5 -100.25 7 5 peg",
          "A,12.5,,-100.25, 7", "# 1 2 3\r\n; 1 2 3\n12.5 -100.25 7\r\n\x1A 1 2 3"}) {
        random_point_file text = open(line);
        EXPECT_EQ(bytes_of(read_random_point(text).value_or(point3{})),
                  bytes_of(12.5, -100.25, 7.0))
            << line;
        EXPECT_FALSE(read_random_point(text)) << line;
    }
}

TEST_F(point_input_test, the_scan_finds_extents_and_sum_without_zero_elevations) {
    run.z_switch = true;
    random_point_file text = open("1 20 3\n-50 -50 0.0\n4 5 -6\n2 6 0.000000000000001\n");
    // The two points with elevation 0 count for nothing, or the extents would reach -50 and 70.
    // The tiny elevation is not zero and keeps its point, which gives a total of 4 and a sum of 3
    // - 6 + 10 = 7.
    const site others{{9, 9, 10}, {70, 70, 0}};
    EXPECT_EQ(scan_random_points(text, others).total, 4);
    EXPECT_EQ(bytes_of(dtm.header.extents, dtm.header.min_z, dtm.header.max_z),
              bytes_of(1.0, 5.0, 9.0, 20.0, -6.0, 10.0));
    EXPECT_DOUBLE_EQ(dtm.surface.elevation_sum, 7);
    EXPECT_EQ(sort_random_points(text, {}, 4, others), 3);
}

TEST_F(point_input_test, a_fault_header_widens_the_extents_unless_it_counted_nothing) {
    // Nothing resets the header between the rounds, yet the sum has to be 9 after the second one
    // as well, not 18.
    for (const char* kind : {"S", "P"}) {
        write_file("flt.bin", fault_file_bytes({{1, kind, "", {{1, 2, 3}, {4, -5, 6}}}}));
        binary_file file{"flt.bin", file_mode::read};
        scan_fault_header(file);
        EXPECT_TRUE(file.is_open());
        EXPECT_EQ(bytes_of(dtm.header.extents, dtm.header.min_z, dtm.header.max_z),
                  bytes_of(1.0, -5.0, 4.0, 2.0, 3.0, 6.0));
        EXPECT_EQ(dtm.surface.elevation_sum, 9);
    }
}

TEST_F(point_input_test, the_sort_is_stable_by_strip_and_along_it_over_many_runs) {
    // Whole coordinates from 0 to 40: many ties, and many points on the border of a strip.
    site points = numbered(scattered(6000, 41));
    for (point3& p : points)
        p = {std::floor(p.x), std::floor(p.y), p.z};

    for (const strip_axis axis : {strip_axis::x, strip_axis::y}) {
        site expected = points;
        // The reference order. Eight strips over 0 to 40 are 5 wide, and a point at 40 would fall
        // into strip 8, so it is drawn back into strip 7. For strips across y the coordinates swap
        // roles. Equal keys keep their input order, which the elevations make visible.
        std::ranges::stable_sort(expected, {}, [axis](point3 p) {
            if (axis == strip_axis::y) std::swap(p.x, p.y);
            return std::pair{std::min(static_cast<int>(p.x) / 5, 7), p.y};
        });
        EXPECT_EQ(elevations(sorted(points, strip_plan{8, axis})), elevations(expected));
        // 6000 points make 120 full pages of 50.
        EXPECT_EQ(page_sizes, std::vector(120, 50));
    }
    EXPECT_EQ(plot.view_window.max_x, 40);
    // The temporary runs, named tp and a number, must be gone after the sort.
    EXPECT_THAT(files(), testing::Each(testing::Not(testing::StartsWith("t"))));
}

TEST_F(point_input_test, the_order_is_the_same_at_map_coordinates) {
    for (const int side : {31, 32, 36}) {
        const site grid = numbered(square_grid(side, 0.1));
        // At such large coordinates a spacing of 0.1 is no longer exact, and rounding could move a
        // point over the border of a strip or break a tie the wrong way.
        const site far = moved(grid, {500000.3, 4100000.7});
        EXPECT_EQ(elevations(sorted(far)), elevations(sorted(grid))) << side;
        // For a side of 31 this gives 30 strips over a height of 3.0, so that each border lies on
        // a row of points, where rounding matters most.
        const strip_plan on_the_rows{side - 1, strip_axis::y};
        EXPECT_EQ(elevations(sorted(far, on_the_rows)), elevations(sorted(grid, on_the_rows)));
    }
}

TEST_F(point_input_test, extents_without_width_are_one_strip) {
    // All points coincide, so a strip width taken from the extents would be zero. Three strips are
    // asked for, and one must come out: pages of 50, 50 and 20.
    EXPECT_EQ(sorted(site(120, {5, 5, 1}), strip_plan{3}).size(), 120U);
    EXPECT_THAT(page_sizes, ElementsAre(50, 50, 20));
}

TEST_F(point_input_test, the_count_of_a_strip_does_not_wrap) {
    // 32768 is one more than a signed 16-bit count can hold and would be stored as a negative
    // number. The run must end without leaving a page file.
    EXPECT_EXIT(sorted(site(32768, {5, 5, 1}), strip_plan{}), ExitedWithCode(1), "");
    EXPECT_EQ(failure(), "More than 32767 points in one strip");
    EXPECT_THAT(files(), testing::Each(testing::Not(testing::EndsWith(".bin"))));
}

TEST_F(point_input_test, two_runs_are_merged_strip_by_strip_and_the_first_wins_a_tie) {
    write("first", group_of(2, {{1, 9, 1}, {5, 0, 2}}) + group_of(0, {}));
    write("second", group_of(2, {{0, 5, 3}, {5, -1, 4}}) + group_of(1, {{-7, 20, 5}}));
    binary_file first{get_fname("", "first"), file_mode::read};
    binary_file second{get_fname("", "second"), file_mode::read};
    binary_file output{get_fname("", "both"), file_mode::create};
    // With strips across y, the points of a strip are ordered by x. In the first strip the two
    // points with x = 5 tie, and the one from the first run goes ahead although its y is larger.
    merge_two_runs({2, strip_axis::y}, first, second, output);
    ASSERT_TRUE(output.close());
    EXPECT_EQ(read("both"), group_of(4, {{0, 5, 3}, {1, 9, 1}, {5, 0, 2}, {5, -1, 4}}) +
                                group_of(1, {{-7, 20, 5}}));
}

TEST_F(point_input_test, more_runs_than_one_merge_takes_keep_their_order) {
    // Each run has one point, at one of two places along the strip.
    for (const int runs : {17, 18, 34, 50}) {
        std::array<site, 2> at_place;
        for (int i = 0; i < runs; ++i) {
            const point3 point{0, i % 2 * 1.0, i * 1.0};
            write("tp" + std::to_string(i) + ".bin", group_of(1, {point}));
            at_place[i % 2].push_back(point);
        }
        merge_sorted_runs({}, runs);
        // Even runs lie at place 0 and odd ones at place 1. For 17 runs the result is 0, 2, up to
        // 16, followed by 1, 3, up to 15, so intermediate merges must not change the order of runs
        // that tie.
        at_place[0].insert(at_place[0].end(), at_place[1].begin(), at_place[1].end());
        EXPECT_EQ(read("northpnt.bin"), group_of(static_cast<std::int16_t>(runs), at_place[0]));
    }
}

TEST_F(point_input_test, damaged_runs_end_the_merge) {
    const std::string sound = group_of(1, {{1, 2, 3}});
    const std::array<std::string, 3> cases[] = {
        {"", sound, "Re-reading Binary Points"},
        {group_of(2, {{1, 2, 3}}), sound, "Reading Binary Points"},
        {sound, group_of(-1, {}), "Point List Length"},
        {sound, group_of(1, {{1, std::nan(""), 3}}), "Reading Binary Point"},
    };
    // Each message tells where the merge stopped: no count at all, fewer points than counted, a
    // negative count, or a coordinate that is not a number.
    for (const auto& [first, second, message] : cases) {
        write("tp0.bin", first);
        write("tp1.bin", second);
        EXPECT_EXIT(merge_sorted_runs({}, 2), ExitedWithCode(1), "");
        EXPECT_EQ(failure(), message);
    }
}

TEST_F(point_input_test, pages_number_their_points_behind_the_frame) {
    const site points = sorted(scattered(120));
    init_dtm_mem();
    create_frame();
    dtm.header.pnt_bin_switch = 1;
    point_input input{.page_file = {point_page_path(), file_mode::read}};
    // The frame takes numbers 0 to 7, so pages of 50, 50 and 20 points move the next number to 58,
    // 108 and 128.
    for (const int next_number : {58, 108, 128}) {
        ASSERT_TRUE(read_page(input, 0));
        EXPECT_EQ(dtm.next_point_number, next_number);
    }
    EXPECT_FALSE(read_page(input, 0));
    EXPECT_EQ(dtm.page_count, 2);
    // Point 127 is the last of the sorted points, 119 + 8, and belongs to list 2 of the cache,
    // which starts at number 100.
    EXPECT_EQ(get_point(127).x, points[119].x);

    const point3 last = points.back();
    // Two points count as the same when they are 0.000009 apart, but not at 0.000011.
    EXPECT_TRUE(point_in_list(dtm.point_cache[2], {last.x + 0.000009, last.y}));
    EXPECT_FALSE(point_in_list(dtm.point_cache[2], {last.x + 0.000011, last.y}));

    // A page of 51 points is one more than a page may hold.
    write_file("long_page", group_of(51, site(51)));
    input.page_file = {"long_page", file_mode::read};
    EXPECT_EXIT(read_page(input, 0), ExitedWithCode(1), "");
    EXPECT_EQ(failure(), "Point List Length");
}

TEST_F(point_input_test, a_page_from_the_text_fills_one_list_of_the_cache) {
    run.z_switch = true;
    point_input input{open("5 5 0\n" + point_text(numbered(scattered(60))))};
    scan_random_points(input.random_points);
    init_dtm_mem();
    create_frame();
    EXPECT_TRUE(read_page(input, 0));
    // The 8 frame points share the first list with 42 points from the text, and the other 18 go to
    // the second. The line with elevation 0 takes no number, so point 8 is the first numbered one
    // and point 67 the last.
    EXPECT_EQ(dtm.point_cache[0].count, 50);
    EXPECT_TRUE(read_page(input, 1));
    EXPECT_EQ(dtm.point_cache[1].count, 18);
    EXPECT_EQ(get_point(8).z, 1);
    EXPECT_EQ(get_point(67).z, 60);
}

} // namespace
} // namespace qor::test
