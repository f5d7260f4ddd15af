#include "tests/programs/ferrow/ferrow_test.h"

namespace qor::test {
namespace {

using namespace fault_layout;
using testing::ElementsAre;
using text_import = ferrow_test;

constexpr std::string_view two_faults = "Faults of north\r\n"
                                        "S1000.0 2000.0 100.5\r\n"
                                        " 1010.0 2010.0 101.0\r\n"
                                        " 1020.0 2030.0 101.5\r\n"
                                        "P1500.0 2500.0 7.0\r\n"
                                        " 1510.0 2505.0 0.0\r\n";

disk_fault standard(int number, const std::string& description = "") {
    return {
        number, "S", description, {{1000, 2000, 100.5}, {1010, 2010, 101}, {1020, 2030, 101.5}}};
}

disk_fault proximity(int number, const std::string& description = "") {
    return {number, "P", description, {{1500, 2500, 7}, {1510, 2505, 0}}};
}

TEST_F(text_import, a_new_file_counts_only_standard_faults_into_its_statistics) {
    write("northflt.txt", two_faults);
    write("northflt.bak", "an older text");
    ASSERT_TRUE(succeeded(ferrow(5)));

    const disk_fault_file file = stored();
    EXPECT_THAT(file.faults, ElementsAre(standard(1), proximity(2)));
    EXPECT_EQ(file.first_fault, fault::first_at);
    EXPECT_EQ(file.vertex_count, 5);
    EXPECT_EQ(file.project, "site");
    EXPECT_EQ(bytes_of(file.min, file.max, file.z_sum),
              bytes_of(1000.0, 2000.0, 100.5, 1020.0, 2030.0, 101.5, 303.0));
    EXPECT_THAT(files(), ElementsAre("err.log", "northflt.bak", "northflt.bin", "site.dft"));
    EXPECT_EQ(read("northflt.bak"), two_faults);
}

TEST_F(text_import, appended_faults_are_numbered_on_from_the_last) {
    const disk_fault old{7, "S", "ridge", {{1, 2, 3}}};
    store({old});
    write("northflt.txt", two_faults);
    ASSERT_TRUE(succeeded(ferrow(1, keys::escape)));

    const disk_fault_file file = stored();
    EXPECT_THAT(file.faults, ElementsAre(old, standard(8), proximity(9)));
    EXPECT_EQ(file.vertex_count, 6);
    EXPECT_EQ(file.z_sum, 306);
    const int last_fault_end = fault::first_at + 3 * fault::size + 4 * vertex::size;
    EXPECT_EQ(read("northflt.bin").substr(start::last_written, 12),
              bytes_of(0, last_fault_end, fault::first_at));
    EXPECT_FALSE(has("northflt.txt"));
}

TEST_F(text_import, breaklines_all_count_and_are_numbered_on_from_the_count) {
    write("northbrk.txt", two_faults);
    ASSERT_TRUE(succeeded(ferrow(6)));
    EXPECT_THAT(stored("northbrk.bin").faults, ElementsAre(standard(1), proximity(2)));
    EXPECT_EQ(stored("northbrk.bin").z_sum, 310);
    EXPECT_EQ(read("northbrk.bak"), two_faults);

    write("northbrk.bin", fault_file_bytes({standard(1), standard(6, "kerb")}));
    write("northbrk.txt", two_faults);
    ASSERT_TRUE(succeeded(ferrow(6)));
    EXPECT_THAT(
        stored("northbrk.bin").faults,
        ElementsAre(standard(1), standard(6, "kerb"), standard(3, "kerb"), proximity(4, "kerb")));
}

TEST_F(text_import, no_vertex_is_lost_or_invented) {
    const std::pair<std::string, std::vector<site>> cases[] = {
        {"S1 2 3\n 4 5 6", {{{1, 2, 3}, {4, 5, 6}}}},
        {"\nS1 2 3\n\n   \n 4 5 6\n\n", {{{1, 2, 3}, {4, 5, 6}}}},
        {"S    1.5     2    -3\n     4\t5  \t 6\n", {{{1.5, 2, -3}, {4, 5, 6}}}},
        {"S1 2" + std::string(75, ' ') + "3 Sandy\n", {{{1, 2, 3}}}},
        {" 7 8 9\nS1 2\n", {{{1, 2, 0}}}},
        {"S1 2 3\n 4 nan\n x 5 6e1m\n", {{{1, 2, 3}, {4, 2, 3}, {4, 5, 60}}}},
        {"S1 2 3\nP4 5 6\n*7 8 9\n", {{{1, 2, 3}}, {{4, 5, 6}, {7, 8, 9}}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::filesystem::remove(file("northflt.bin"));
        write("northflt.txt", "Site 1 2 3\n" + text);
        ASSERT_TRUE(succeeded(ferrow(5)));

        const std::vector<disk_fault> faults = stored().faults;
        ASSERT_EQ(faults.size(), expected.size());
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i], (disk_fault{faults[i].number, faults[i].kind, "", expected[i]}));
    }
}

TEST_F(text_import, a_text_without_faults_makes_a_file_that_can_be_appended_to) {
    for (const std::string_view text : {"title\n", "", "title\n 1 2 3\n"}) {
        write("northflt.txt", text);
        ASSERT_TRUE(succeeded(ferrow(5)));
        EXPECT_EQ(std::ssize(read("northflt.bin")), fault::first_at);
        EXPECT_EQ(stored().first_fault, fault::first_at);
        EXPECT_EQ(stored().fault_count, 0);
    }
    for (const std::string_view text : {two_faults, std::string_view{"title\n"}}) {
        write("northflt.txt", text);
        ASSERT_TRUE(succeeded(ferrow(5)));
        EXPECT_THAT(stored().faults, ElementsAre(standard(1), proximity(2)));
    }
}

TEST_F(text_import, an_open_chain_is_closed_even_by_a_text_without_faults) {
    const std::string sound = fault_file_bytes(numbered_faults(2));
    write("northflt.bin", patched(sound, fault_at(2) + fault::next_fault, bytes_of(fault_at(2))));
    write("northflt.txt", "title\n");
    ASSERT_TRUE(succeeded(ferrow(5)));
    EXPECT_EQ(stored().faults, numbered_faults(2));
}

TEST_F(text_import, a_failed_import_leaves_the_file_and_the_text_as_they_were) {
    store(numbered_faults(3));
    const std::string before = read("northflt.bin");
    const auto expect_failure = [&](const run_options& options) {
        EXPECT_TRUE(failed_with(ferrow(5, options), "Unable to write <"));
        EXPECT_EQ(read("northflt.bin"), before);
        EXPECT_THAT(files(), ElementsAre("err.log", "northflt.bin", "northflt.txt", "site.dft"));
    };

    write("northflt.txt", two_faults);
    for (const long room : {500L, static_cast<long>(before.size()) + 100})
        expect_failure({.largest_file = room});

    write("northflt.txt", "elevations whose sum is no number\nS1 2 1e308\n 3 4 1e308\n");
    expect_failure({});
}

TEST_F(text_import, a_text_that_cannot_be_set_aside_is_reported) {
    write("northflt.txt", two_faults);
    std::filesystem::create_directory(file("northflt.bak"));
    EXPECT_TRUE(failed_with(ferrow(5), "Can not rename <"));
}

} // namespace
} // namespace qor::test
