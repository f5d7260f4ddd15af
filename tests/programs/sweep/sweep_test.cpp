// Every program under hardship. QOR_SWEEP_ROUNDS widens the sweep, and QOR_SWEEP_SEED varies it.

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/text.h"
#include "tests/harness/drawing.h"
#include "tests/programs/sweep/damage.h"
#include "tests/programs/sweep/jobs.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace qor::test {
namespace {

namespace fs = std::filesystem;

/// Every file on the drives and in the current directory, but for the status files.
using disk = std::map<fs::path, std::string>;

/// Keeps a run that damage has sent astray from filling the real disk.
constexpr long roomy = 20'000'000;

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream stream{text};
    return {std::istream_iterator<std::string>{stream}, {}};
}

bool ends_with_any(const fs::path& path, std::initializer_list<std::string_view> endings) {
    return std::ranges::any_of(endings, [&](auto end) { return path.native().ends_with(end); });
}

int setting(const char* variable, int usual) {
    const std::optional<std::string> value = environment(variable);
    return value ? to_int(*value) : usual;
}

class sweep : public whole_site_test, public testing::WithParamInterface<sweep_job> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(whole_site_test::SetUp());
        change_defaults(job.options);
        for (const std::string& name : words_of(job.without))
            fs::remove(file(name));
        before = stored();
        const run_result result = run_on(before, {.keys = job.keys});
        ASSERT_EQ(result.exit_code, 0) << result;
        undisturbed = stored();
        ASSERT_TRUE(undisturbed != before);
    }

    disk stored() const {
        disk files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root})
            if (entry.is_regular_file() && !ends_with_any(entry, {"err.log", "control"}))
                files[entry] = read_file(entry);
        return files;
    }

    run_result run_on(const disk& files, const run_options& options) const {
        fs::remove_all(root / "drives");
        for (const fs::directory_entry& entry : fs::directory_iterator{"."})
            fs::remove(entry);
        for (const auto& [path, bytes] : files) {
            fs::create_directories(path.parent_path());
            write_file(path, bytes);
        }
        return run_program(command[0], {command.begin() + 1, command.end()}, options);
    }

    fs::path path_of(const std::string& name) const {
        const auto is_named = [&](const auto& entry) { return entry.first.filename() == name; };
        const auto found = std::ranges::find_if(before, is_named);
        if (found == before.end()) throw std::invalid_argument{"the site has no " + name};
        return found->first;
    }

    std::string without_times(std::string bytes) const {
        const std::int32_t now = clock_seconds();
        for (std::size_t at = 0; at + sizeof now <= bytes.size(); ++at)
            if (const auto time = number_at<std::int32_t>(bytes, at); start <= time && time <= now)
                bytes.replace(at, sizeof now, bytes_of(0));
        return bytes;
    }

    /// Whether both have the same file at `path`, or both have none.
    bool agree(const disk& a, const disk& b, const fs::path& path) const {
        if (!a.contains(path) || !b.contains(path)) return a.contains(path) == b.contains(path);
        return without_times(a.at(path)) == without_times(b.at(path));
    }

    void expect_undisturbed_files() const {
        const disk after = stored();
        EXPECT_EQ(after.size(), undisturbed.size());
        for (const auto& [path, bytes] : undisturbed)
            EXPECT_TRUE(agree(after, undisturbed, path)) << path << " differs";
    }

    /// By the elevation of its middle vertex.
    bool first_fault_survives() const {
        return succeeded(run_program("ferrow", {"site", "north", "3"})) &&
               read("faults.dxf").find("94.000000") != std::string::npos;
    }

    /// A job of several steps may have completed some, and the editor stores each change at once.
    void expect_nothing_lost(const disk& given) const {
        const disk after = stored();
        for (const auto& [path, bytes] : given) {
            if (!ends_with_any(
                    path, {".tin", ".pnt", ".trm", "flt.bin", "brk.bin", "grd.bin", "pnt.txt"}))
                continue;
            const bool edited = !job.keys.empty() && ends_with_any(path, {"flt.bin"});
            EXPECT_TRUE(agree(after, given, path) || agree(after, undisturbed, path) ||
                        (edited && first_fault_survives()))
                << path << " is spoilt";
        }
        for (const auto& [path, bytes] : after)
            EXPECT_TRUE(given.contains(path) || undisturbed.contains(path)) << path << " is left";
    }

    void expect_readable_drawings(const disk& given) const {
        const disk after = stored();
        for (const auto& [path, bytes] : after)
            if (path.extension() == ".dxb" && !agree(after, given, path)) read_drawing(path);
    }

    bool has_damaged_surface(const disk& given) const {
        return std::ranges::any_of(before, [&](const auto& entry) {
            return ends_with_any(entry.first, {".tin", ".pnt"}) &&
                   !agree(before, given, entry.first);
        });
    }

    void expect_orderly_end(const disk& given, const run_result& result) const {
        const bool has_status = command[0] != "olbrick" && command[0] != "qornew";
        if (result.exit_code == 0) {
            EXPECT_TRUE(!has_status || result.status == "1" || result.status == "-2") << result;
            expect_readable_drawings(given);
        } else {
            EXPECT_TRUE(result.exit_code == 1 ||
                        (ended_with_internal_error(result) && has_damaged_surface(given)))
                << result;
            EXPECT_NE(result.status, "1");
            EXPECT_NE(result.message + result.err + (has_status ? "" : result.out), "");
        }
    }

    run_options machine(int round) const {
        run_options options = round % 2 == 0 ? little_memory : run_options{};
        options.keys = job.keys;
        options.largest_file = roomy;
        return options;
    }

    void try_damaged_files() {
        for (const std::string& name : words_of(job.inputs))
            for (int round = 0; round < rounds; ++round) {
                disk given = before;
                const fs::path path = path_of(name);
                const damage harm = damaged(given[path], round, random);
                SCOPED_TRACE(name + ": " + harm.what);
                given.erase(path);
                if (harm.bytes) given[path] = *harm.bytes;
                const run_result result = run_on(given, machine(round));
                expect_orderly_end(given, result);
                if (result.exit_code != 0) expect_nothing_lost(given);
            }
    }

    void try_full_disks() {
        std::vector<long> limits{0};
        for (const auto& [path, bytes] : undisturbed) {
            if (bytes.empty() || agree(before, undisturbed, path)) continue;
            limits.push_back(std::ssize(bytes) - 1);
            if (before.contains(path))
                limits.push_back(std::ranges::mismatch(bytes, before[path]).in1 - bytes.begin());
            for (int round = 4; round < std::min(rounds, 40); ++round)
                limits.push_back(static_cast<long>(random() % bytes.size()));
        }
        for (const long limit : limits) {
            SCOPED_TRACE(formatted("no file beyond %ld bytes", limit));
            const run_result result = run_on(before, {.keys = job.keys, .largest_file = limit});
            expect_orderly_end(before, result);
            result.exit_code == 0 ? expect_undisturbed_files() : expect_nothing_lost(before);
        }
    }

    void try_without_keys() {
        for (std::size_t count = 0; count<job.keys.size(); count += rounds> 5 ? 1 : 4) {
            SCOPED_TRACE(formatted("only %zu keys", count));
            expect_orderly_end(before, run_on(before, {.keys = job.keys.substr(0, count)}));
        }
    }

    void try_little_memory() {
        const run_result result = run_on(before, machine(0));
        EXPECT_EQ(result.exit_code, 0) << result;
        // Paging changes the order in which new triangles reach the file.
        if (command[0] == "qortin" || command[0] == "skelmir")
            EXPECT_TRUE(is_sound(stored_surface()));
        else
            expect_undisturbed_files();
    }

    const sweep_job& job = GetParam();
    const std::vector<std::string> command = words_of(job.command);
    const int rounds = setting("QOR_SWEEP_ROUNDS", 5);
    std::mt19937 random{static_cast<unsigned>(setting("QOR_SWEEP_SEED", 1))};
    const std::int32_t start = clock_seconds() - 1;
    const fs::path root = fs::current_path().parent_path();
    disk before;
    disk undisturbed;
};

TEST_P(sweep, ends_in_order_and_loses_nothing) {
    try_little_memory();
    try_without_keys();
    try_full_disks();
    try_damaged_files();
}

INSTANTIATE_TEST_SUITE_P(, sweep, testing::ValuesIn(sweep_jobs()),
                         testing::PrintToStringParamName());

} // namespace
} // namespace qor::test
