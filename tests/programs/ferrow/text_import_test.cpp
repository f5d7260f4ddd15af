#include "tests/programs/ferrow/ferrow_test.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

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

TEST_F(text_import, the_editor_that_follows_cannot_undo_the_success_of_the_import) {
    for (const std::string& keys : {std::string{}, keys::down + keys::f4 + "new"}) {
        std::filesystem::remove(file("northflt.bin"));
        write("northflt.txt", two_faults);
        const run_result result = ferrow(1, keys);
        EXPECT_TRUE(succeeded(result));
        EXPECT_EQ(result.message, "");
        EXPECT_THAT(lines_of(result.err),
                    testing::Contains("The faults are added. The fault editor needs a keyboard."));
        EXPECT_THAT(stored().faults, ElementsAre(standard(1), proximity(2)));
        EXPECT_EQ(read("northflt.bak"), two_faults);
    }

    // A text without faults leaves nothing to edit, after the import has been saved.
    std::filesystem::remove(file("northflt.bin"));
    write("northflt.txt", "title\r\n");
    const run_result result = ferrow(1);
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(lines_of(result.err), testing::Contains(testing::HasSubstr("No faults in <")));
    EXPECT_EQ(stored().fault_count, 0);
    EXPECT_EQ(read("northflt.bak"), "title\r\n");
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

/// An import, the files that it reads and writes, and whether it appends to three faults.
struct import_job {
    int option;
    std::string keys; ///< for the editor that follows the import
    std::string text;
    std::string backup;
    std::string binary;
    bool appending = false;
    bool breaklines() const { return option == 6; }

    friend std::ostream& operator<<(std::ostream& stream, const import_job& job) {
        return stream << "option" << job.option << (job.appending ? "_appending" : "_new_file");
    }
};

std::vector<import_job> import_jobs() {
    std::vector<import_job> jobs;
    for (const bool appending : {false, true}) {
        jobs.push_back({5, "", "northflt.txt", "northflt.bak", "northflt.bin", appending});
        jobs.push_back(
            {1, keys::escape, "northflt.txt", "northflt.bak", "northflt.bin", appending});
        jobs.push_back({6, "", "northbrk.txt", "northbrk.bak", "northbrk.bin", appending});
    }
    return jobs;
}

class failed_import : public ferrow_test, public testing::WithParamInterface<import_job> {
public:
    /// The project as the job finds it: an older backup, the text, and the three faults of
    /// `numbered_faults` when appending.
    void set_up() const {
        for (const std::string& name : {job.text, job.backup, job.binary})
            std::filesystem::remove_all(file(name));
        if (job.appending) write(job.binary, fault_file_bytes(numbered_faults(3)));
        write(job.text, two_faults);
        write(job.backup, "an older text");
    }

    run_result import(run_options options = {}) const {
        options.keys = job.keys;
        return ferrow(job.option, options);
    }

    void take_before() { before = contents(); }

    /// The run fails and leaves every file as it was, so that a later run can do it all again.
    void expect_nothing_done(const run_result& result) const {
        EXPECT_EQ(result.exit_code, 1) << result;
        EXPECT_NE(result.status, "1");
        const std::map<std::string, std::string> after = contents();
        EXPECT_EQ(names_of(after), names_of(before));
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name << " has changed";
    }

    /// Those that the file had, and behind them the faults of the text.
    std::vector<disk_fault> imported_faults() const {
        std::vector<disk_fault> faults =
            job.appending ? numbered_faults(3) : std::vector<disk_fault>{};
        const std::string inherited = job.appending && job.breaklines() ? "line 3" : "";
        faults.push_back(standard(job.appending ? 4 : 1, inherited));
        faults.push_back(proximity(job.appending ? 5 : 2, inherited));
        return faults;
    }

    /// The faults of the text once, behind those that the file had, and the text set aside.
    void expect_imported_once() const {
        const std::vector<disk_fault> faults = imported_faults();
        const disk_fault_file file = stored(job.binary);
        EXPECT_EQ(file.faults, faults);
        EXPECT_EQ(file.fault_count, std::ssize(faults));
        EXPECT_EQ(file.vertex_count, job.appending ? 11 : 5);
        EXPECT_EQ(file.z_sum, (job.appending ? 603 : 0) + (job.breaklines() ? 310 : 303));
        EXPECT_EQ(std::ssize(read(job.binary)), imported_size());
        EXPECT_FALSE(has(job.text));
        EXPECT_EQ(read(job.backup), two_faults);
    }

    /// The three faults of two vertices, then two faults of five vertices in all.
    long imported_size() const {
        using namespace fault_layout;
        const long old_faults = job.appending ? 3 * (fault::size + 2 * vertex::size) : 0;
        return fault::first_at + old_faults + 2 * fault::size + 5 * vertex::size;
    }

    const import_job& job = GetParam();

protected:
    /// Every file but err.log by name and content; of a folder, only that it is one.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> found;
        for (const std::string& name : files())
            if (name != "err.log")
                found[name] = std::filesystem::is_directory(file(name)) ? "a folder" : read(name);
        return found;
    }

    static std::vector<std::string> names_of(const std::map<std::string, std::string>& files) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        return names;
    }

    void put_back(const std::map<std::string, std::string>& files) const {
        for (const std::string& name : this->files())
            std::filesystem::remove(file(name));
        for (const auto& [name, bytes] : files)
            write(name, bytes);
    }

    std::map<std::string, std::string> before;
};
INSTANTIATE_TEST_SUITE_P(, failed_import, testing::ValuesIn(import_jobs()),
                         testing::PrintToStringParamName());

TEST_P(failed_import, leaves_every_file_as_it_was_and_a_later_run_imports_once) {
    set_up();
    take_before();
    // Option 1 imports as option 5 does, and then opens the editor.
    const long step = job.option == 1 ? 97 : 1;
    for (long room = 0; room < imported_size(); room += step) {
        SCOPED_TRACE(testing::Message{} << "no file beyond " << room << " bytes");
        expect_nothing_done(import({.largest_file = room}));
        if (HasFailure()) return;
    }

    for (const run_options& machine : {run_options{}, little_memory}) {
        std::filesystem::remove(file(job.backup));
        std::filesystem::create_directory(file(job.backup));
        take_before();
        EXPECT_TRUE(failed_with(import(machine), "Can not rename <"));
        expect_nothing_done(import(machine));
        std::filesystem::remove(file(job.backup));

        write(job.text, "a sum that is no number\nS1 2 1e308\n 3 4 1e308\n");
        take_before();
        expect_nothing_done(import(machine));
        std::filesystem::remove(file(job.text));
        std::filesystem::create_directory(file(job.text));
        take_before();
        expect_nothing_done(import(machine));
        std::filesystem::remove(file(job.text));
        write(job.text, two_faults);
    }

    ASSERT_TRUE(succeeded(import({.largest_file = imported_size()})));
    expect_imported_once();
}

// Whatever job the next run has, it first completes an import that a kill cut short, and may be
// killed at its own renames as well. The older backup stays until the faults are in.
TEST_P(failed_import, a_run_killed_at_a_rename_is_completed_by_the_next_run) {
    int kills = 0;
    for (int rename = 1;; ++rename) {
        SCOPED_TRACE(testing::Message{} << "killed at rename " << rename);
        set_up();
        take_before();
        const run_result killed = import({.killed_at_rename = rename});
        if (!killed.killed) {
            EXPECT_TRUE(succeeded(killed));
            expect_imported_once();
            break;
        }
        ++kills;
        const std::map<std::string, std::string> torn = contents();
        const bool faults_in = has(job.binary) && stored(job.binary).faults == imported_faults();
        EXPECT_TRUE(faults_in || read(job.backup) == "an older text");

        for (int recovery = 1;; ++recovery) {
            SCOPED_TRACE(testing::Message{} << "and the next run at its rename " << recovery);
            put_back(torn);
            const bool killed_too = ferrow(3, {.killed_at_rename = recovery}).killed;
            ferrow(3);
            std::filesystem::remove(file("faults.dxf"));
            // The text is set aside only with its faults in the file. A draft that a kill left
            // is the next writer's to clean away.
            if (has(job.text)) {
                std::filesystem::remove(file(job.binary + "$new"));
                EXPECT_TRUE(contents() == before);
                ASSERT_TRUE(succeeded(import()));
            }
            expect_imported_once();
            if (!killed_too) break;
        }
    }
    EXPECT_GE(kills, 3);
}

} // namespace
} // namespace qor::test
