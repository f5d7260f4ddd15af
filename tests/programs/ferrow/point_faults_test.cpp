#include "platform/text.h"
#include "programs/ferrow/point_lookup.h"
#include "tests/programs/ferrow/ferrow_test.h"

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view warning = " Warning: Some points do not exist. ";

point3 point(int number) {
    return {500000.0 + number, 4100000.5 - number, 0.25 * number};
}

std::string survey_text(const char* name, const point3& p) {
    return survey_line("70", "ground", name, formatted("%.3f", p.z), formatted("%.4f", p.x),
                       formatted("%.4f", p.y));
}

class point_faults : public ferrow_test {
public:
    point_faults() {
        write("base.inf", "  \\acad\\qor\\points\\plan.txt 1992\r\n");
        std::string text = survey_text("7", point(99)) + "\r\n\r\n";
        for (const int number : {7, 12, 101, 102, 103})
            text += survey_text(std::to_string(number).c_str(), point(number)) + "\r\n";
        text += survey_text(" 15", point(15)) + "\r\n" + survey_text("BENCHMARK1", point(1));
        write_file(points_folder() / "plan.txt", text);
    }

    std::filesystem::path points_folder() const { return drive('c') / "acad" / "qor" / "points"; }
};

TEST(entry, names_single_points_and_ranges) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"12, 15 20-18 C7R", {"12", "15", "7"}},
        {" ,101-103,,007", {"101", "102", "103", "007"}},
        {"-2 f10l c", {"0", "1", "2", "10", ""}},
        {"32766-32767 32767-99999999999 65537-65538", {"32766", "32767", "32767"}},
        {" , ", {}},
    };
    for (const auto& [entry, names] : cases)
        EXPECT_EQ(entry_names(entry), names) << entry;
}

TEST(entry, blanks_are_trimmed_from_either_end) {
    EXPECT_EQ(trim_blanks(" a b  ", text_end::back), " a b");
    EXPECT_EQ(trim_blanks(" a b  ", text_end::front), "a b  ");
    EXPECT_EQ(trim_blanks("   ", text_end::front), " ");
}

TEST_F(point_faults, each_entry_is_a_fault_through_its_points_in_the_order_typed) {
    const run_result result = ferrow(4, "\r101-103\rtop of bank\rBENCHMARK1,C7R 12 7\r\r\r\x1b");
    ASSERT_TRUE(succeeded(result));
    EXPECT_THAT(result.err, Not(HasSubstr(warning)));

    const disk_fault_file file = stored();
    EXPECT_THAT(file.faults,
                ElementsAre(disk_fault{1, "S", "top of bank", {point(101), point(102), point(103)}},
                            disk_fault{2, "S", "", {point(1), point(7), point(12), point(7)}}));
    EXPECT_EQ(file.vertex_count, 7);
    EXPECT_EQ(file.z_sum, 0.25 * (306 + 27));
    EXPECT_EQ(file.max.x, 500103);
}

TEST_F(point_faults, missing_points_are_left_out_with_a_warning) {
    const disk_fault old{4, "P", "ditch", {{1, 2, 3}}};
    for (const char* missing : {"15", "BENCHMARK12", "benchmark1", "C5"}) {
        SCOPED_TRACE(missing);
        store({old});
        const run_result result =
            ferrow(4, formatted("n\r%s\r 12 %s 7\r \r\x1b", missing, missing));
        ASSERT_TRUE(succeeded(result));
        EXPECT_THAT(lines_of(result.err), ElementsAre(warning, warning));
        EXPECT_THAT(stored().faults,
                    ElementsAre(old, disk_fault{5, "S", "ditch", {point(12), point(7)}}));
    }
}

TEST_F(point_faults, an_entry_is_safe_once_it_is_made) {
    store({});
    const run_result cut_short = ferrow(4, "n\r7 12\r101");
    EXPECT_TRUE(succeeded(cut_short));
    EXPECT_THAT(lines_of(cut_short.err), ElementsAre("The faults are added."));
    EXPECT_THAT(stored().faults, ElementsAre(disk_fault{1, "S", "", {point(7), point(12)}}));

    const std::string before = read("northflt.bin");
    EXPECT_TRUE(
        failed_with(ferrow(4, run_options{.keys = "n\r101-103\r\r\x1b", .largest_file = 500}),
                    "Error writing file"));
    EXPECT_EQ(read("northflt.bin"), before);
}

TEST_F(point_faults, the_editor_that_follows_cannot_undo_the_success_of_the_addition) {
    store({});
    const run_result result = ferrow(4, "n\r7 12\r\r");
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(lines_of(result.err),
                testing::Contains("The faults are added. The fault editor needs a keyboard."));
    EXPECT_THAT(stored().faults, ElementsAre(disk_fault{1, "S", "", {point(7), point(12)}}));
}

TEST_F(point_faults, the_chain_is_open_between_entries_until_an_empty_one_closes_it) {
    // Without a file and without a fault to add, nothing changes.
    EXPECT_TRUE(succeeded(ferrow(4, "\r\r")));
    EXPECT_TRUE(succeeded(ferrow(4, "n\r404\r \r")));
    EXPECT_THAT(files(), ElementsAre("base.inf", "err.log", "site.dft"));

    EXPECT_TRUE(succeeded(ferrow(4, "n\r7 12\r101 102\r")));
    const std::string open = read("northflt.bin");
    EXPECT_EQ(number_at<int>(open, fault_at(2) + fault_layout::fault::next_fault), fault_at(2));
    EXPECT_EQ(open.substr(fault_layout::start::last_written, 12),
              bytes_of(0, fault_layout::start::size, 0))
        << "the file's own header is as it was made";
    EXPECT_TRUE(succeeded(ferrow(3)));

    ASSERT_TRUE(succeeded(ferrow(4, "\r\r\x1b")));
    EXPECT_THAT(stored().faults, ElementsAre(disk_fault{1, "S", "", {point(7), point(12)}},
                                             disk_fault{2, "S", "", {point(101), point(102)}}));
}

TEST_F(point_faults, a_missing_points_file_is_reported_in_the_control_file) {
    write("base.inf", "gone.txt\r\n");
    EXPECT_EQ(ferrow(4, "\r").exit_code, 1);
    EXPECT_EQ(read_file(points_folder() / "control"),
              "0 \r\nPoints file <gone.txt> doesn't exist for drawing");
}

} // namespace
} // namespace qor::test
