#include "tests/programs/ferrow/ferrow_test.h"

namespace qor::test {
namespace {

using whole_run = ferrow_test;

TEST_F(whole_run, a_question_mark_lists_the_options_and_writes_no_status) {
    const run_result result = run_program("ferrow", {"?"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.status, "");
    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[1], "  Usage: ferrow <project name> <surface name> <option>");
    EXPECT_EQ(lines[9], "     6.  Convert breaklines.");
}

TEST_F(whole_run, an_option_that_is_no_job_is_refused_before_anything_is_touched) {
    store(numbered_faults(2));
    write("northflt.txt", "title\nS1 2 3\n");
    const std::string usage = "Usage: ferrow <project name> <surface name> <option>";
    EXPECT_TRUE(failed_with(run_program("ferrow", {"site", "north"}), usage));
    const std::vector<std::string> before = files();
    const std::string faults = read("northflt.bin");
    for (const char* option : {"7", "9", "-1", "x", "", "1x", "+1", "3.0", "0007"}) {
        SCOPED_TRACE(option);
        EXPECT_TRUE(failed_with(run_program("ferrow", {"site", "north", option}), usage));
        EXPECT_EQ(files(), before);
        EXPECT_EQ(read("northflt.bin"), faults);
    }
    EXPECT_TRUE(succeeded(run_program("ferrow", {"site", "north", "03"})));
}

TEST_F(whole_run, each_job_says_what_it_misses) {
    EXPECT_TRUE(failed_with(ferrow(0), "Unable to open <\\qor\\p\\site\\northflt.bin> file"));
    EXPECT_TRUE(failed_with(ferrow(3), "Unable to open entity file"));
    EXPECT_TRUE(failed_with(ferrow(4, "\r"), "Unable to open base.inf"));
    EXPECT_TRUE(failed_with(ferrow(5), "northflt.txt> text file"));
    EXPECT_TRUE(failed_with(ferrow(6), "northbrk.txt> text file"));

    store({});
    EXPECT_TRUE(failed_with(ferrow(2), "No faults to read in <"));
    store(numbered_faults(1));
    EXPECT_TRUE(failed_with(ferrow(0), "No keyboard input."));
}

TEST_F(whole_run, a_damaged_file_is_refused_by_every_job_and_left_as_it_is) {
    const std::string sound = fault_file_bytes(numbered_faults(3));
    using namespace fault_layout;
    const int count_at = header::at + header::fault_count;
    const int third_vertices = fault_at(3) + fault::size;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut in the first record", sound.substr(0, 20)},
        {"cut in the file header", sound.substr(0, 100)},
        {"cut in a fault", sound.substr(0, fault_at(3) + fault::description)},
        {"cut in a vertex", sound.substr(0, sound.size() - 1)},
        {"wrong record length", patched(sound, fault_at(2), bytes_of(std::uint16_t{vertex::size}))},
        {"absurd count", patched(sound, count_at, bytes_of(2'000'000'000))},
        {"negative count", patched(sound, count_at, bytes_of(-1))},
        {"faults in a loop",
         patched(sound, fault_at(2) + fault::next_fault, bytes_of(fault_at(1)))},
        {"fault outside the file",
         patched(sound, fault_at(1) + fault::next_fault, bytes_of(1 << 30))},
        {"vertices in a loop", patched(sound, third_vertices + vertex::size + vertex::next_vertex,
                                       bytes_of(third_vertices))},
        {"vertex before the file",
         patched(sound, third_vertices + vertex::next_vertex, bytes_of(-vertex::size))},
    };
    write("northflt.txt", "title\nS1 2 3\n");
    for (const auto& [damage, bytes] : cases) {
        write("northflt.bin", bytes);
        for (const int option : {0, 3, 5}) {
            SCOPED_TRACE(testing::Message{} << damage << ", option " << option);
            const run_result result = ferrow(option, keys::end + "\r " + keys::escape);
            EXPECT_TRUE(failed_with(result, ""));
            EXPECT_THAT(result.message, testing::ContainsRegex("read|initial"));
            EXPECT_EQ(read("northflt.bin"), bytes);
        }
    }
    EXPECT_TRUE(has("northflt.txt"));
}

TEST_F(whole_run, imported_faults_and_breaklines_become_fixed_edges_of_the_surface) {
    write("northflt.txt", "faults\nS5 12 90\n 62 17 91\n 88 45 92\nP0.2 60.1 0\n 79.9 70.2 0\n");
    write("northbrk.txt", "breaklines\nS3 83 95\n 77 88 95\n");
    ASSERT_TRUE(succeeded(ferrow(5)));
    ASSERT_TRUE(succeeded(ferrow(6)));

    const disk_tin tin = build_surface(square_grid(10));
    EXPECT_TRUE(is_sound(tin));
    EXPECT_TRUE(has_fixed_edge(tin, {5, 12}, {62, 17}));
    EXPECT_TRUE(has_fixed_edge(tin, {62, 17}, {88, 45}));
    EXPECT_TRUE(has_fixed_edge(tin, {0, 60}, {80, 70}));
    EXPECT_TRUE(has_fixed_edge(tin, {3, 83}, {77, 88}));
}

} // namespace
} // namespace qor::test
