// Every program under hardship. QOR_SWEEP_ROUNDS widens the sweep, and QOR_SWEEP_SEED varies it.
//
// `every_call` ends each job at its system calls, under strace: Ctrl-C, SIGTERM and SIGHUP as the
// call returns, SIGKILL before it (and then the job once more), a full disk from that write on.
// Each run must leave the files as they were and not report success, or leave them as the
// undisturbed run does and report what it reports. By default it tries every call near one that
// may complete a file or that holds signals back, and a seeded spread of 4 * QOR_SWEEP_ROUNDS
// others; QOR_SWEEP_EVERY_CALL=1 tries every call, some 50000 runs, and then olbrick's signals
// alone take longer than ctest's usual time limit. Run it alone with
// `ctest -R 'sweep\.every_call\.'`. The fault editor keeps each change in the file at once, and
// the addition by point numbers each entry, as their users expect: a run of these may also end
// between its changes, with each file as before or as after the run but for the fault file, which
// one of the changes left whole.

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/text.h"
#include "tests/harness/child_process.h"
#include "tests/harness/drawing.h"
#include "tests/programs/sweep/damage.h"
#include "tests/programs/sweep/jobs.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace qor::test {
namespace {

namespace fs = std::filesystem;

/// Every file on the drives and in the current directory, but for the status files.
using disk = std::map<fs::path, std::string>;

/// Keeps a run that damage has sent astray from filling the real disk.
constexpr long roomy = 20'000'000;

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
        prepare(job);
        before = stored();
        reference = run_on(before, {.keys = job.keys});
        ASSERT_EQ(reference.exit_code, 0) << reference;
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
    run_result reference; ///< of the undisturbed run
};

bool is_one_of(const system_call& call, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, call.name) != names.end();
}

/// Where a run may complete its files, and where signals are held or let through.
bool is_commit_call(const system_call& call) {
    return is_one_of(call, {"rename", "renameat", "renameat2", "link", "linkat", "unlink",
                            "unlinkat", "truncate", "ftruncate", "fsync", "fdatasync", "mkdir",
                            "mkdirat", "rmdir", "rt_sigprocmask"});
}

bool puts_bytes(const system_call& call) {
    return is_one_of(call, {"write", "pwrite64", "writev", "pwritev", "pwritev2"});
}

bool changes_files(const system_call& call) {
    return (is_commit_call(call) && call.name != "rt_sigprocmask") || puts_bytes(call) ||
           is_one_of(call, {"open", "openat", "creat", "close"});
}

TEST_P(sweep, ends_in_order_and_loses_nothing) {
    try_little_memory();
    try_without_keys();
    try_full_disks();
    try_damaged_files();
}

INSTANTIATE_TEST_SUITE_P(, sweep, testing::ValuesIn(sweep_jobs()),
                         testing::PrintToStringParamName());

/// Runs at neighbouring places that end alike make one report.
class mismatch_list {
public:
    /// The run of kind `how` at `place` ended as it should when `outcome` is empty.
    void add(const std::string& how, std::size_t place, const std::string& outcome) {
        auto open = open_.find(how);
        if (open != open_.end() && open->second.outcome == outcome) {
            open->second.last = place;
            return;
        }
        if (open != open_.end()) {
            closed_.push_back(open->second);
            open_.erase(open);
        }
        if (!outcome.empty()) open_[how] = {how, place, place, outcome};
    }

    struct group {
        std::string how;
        std::size_t first = 0;
        std::size_t last = 0;
        std::string outcome;
    };
    std::vector<group> groups() const {
        std::vector<group> all = closed_;
        for (const auto& [how, open] : open_)
            all.push_back(open);
        return all;
    }

private:
    std::map<std::string, group> open_;
    std::vector<group> closed_;
};

/// Each job ended at its system calls, as the head of this file says.
class every_call : public sweep {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(sweep::SetUp());
        before = of_the_project(before);
        undisturbed = of_the_project(undisturbed);
        const fs::path log = root / "calls";
        const run_result traced = run_on(before, {.keys = job.keys, .call_log = log});
        calls = calls_in(read_file(log));
        fs::remove(log);
        reference_control = control_text();
        // The calls are counted in one run and met again in the next only when the job does the
        // same each time.
        ASSERT_TRUE(reports_as(traced, reference) &&
                    agrees_with(of_the_project(stored()), undisturbed))
            << traced;
        ASSERT_FALSE(calls.empty());
    }

    void TearDown() override {
        for (const mismatch_list::group& group : found.groups())
            ADD_FAILURE() << "mismatch in " << job.name << ": " << group.how << " at "
                          << places(group.first, group.last) << ": " << group.outcome;
        RecordProperty("runs", static_cast<int>(runs));
    }

    /// What a print job sends to the printer goes out as it is printed, as to a printer, and is no
    /// file of the project.
    static disk of_the_project(disk files) {
        std::erase_if(files,
                      [](const auto& entry) { return entry.first.filename() == "output.prn"; });
        return files;
    }

    /// olbrick converts a project in steps, each of them whole, and its next run finishes what an
    /// interrupted one began; it does not yet convert a project all or nothing.
    bool converts_in_steps() const { return command[0] == "olbrick"; }

    std::optional<std::string> control_text() const {
        if (!fs::exists(control_file())) return std::nullopt;
        return read_file(control_file());
    }

    bool agrees_with(const disk& after, const disk& expected) const {
        return after.size() == expected.size() &&
               std::ranges::all_of(expected, [&](const auto& entry) {
                   return agree(after, expected, entry.first);
               });
    }

    /// The same exit code, status and message as `expected`, and the control file as the
    /// undisturbed run leaves it.
    bool reports_as(const run_result& result, const run_result& expected) const {
        return result.exit_code == expected.exit_code && result.status == expected.status &&
               result.message == expected.message && result.signal == 0 &&
               control_text() == reference_control;
    }

    bool has_status() const { return command[0] != "olbrick" && command[0] != "qornew"; }

    /// The places among the calls that `wanted` takes at which runs are ended.
    std::vector<std::size_t> chosen(bool (*wanted)(const system_call&)) {
        constexpr std::ptrdiff_t reach = 2;
        const std::ptrdiff_t size = std::ssize(calls);
        std::vector<std::size_t> near;
        std::vector<std::size_t> rest;
        for (std::ptrdiff_t at = 0; at < size; ++at) {
            if (!wanted(calls[at])) continue;
            // The last few write the status file and end the run.
            bool is_near = at >= size - 2 * reach;
            for (std::ptrdiff_t other = std::max<std::ptrdiff_t>(at - reach, 0);
                 other <= std::min(at + reach, size - 1); ++other)
                is_near |= is_commit_call(calls[other]);
            (is_near || every ? near : rest).push_back(at);
        }
        std::ranges::shuffle(rest, random);
        rest.resize(std::min<std::size_t>(rest.size(), 4 * rounds));
        near.insert(near.end(), rest.begin(), rest.end());
        std::ranges::sort(near);
        return near;
    }

    /// The tampering of strace at the call at `place`.
    std::string at(std::size_t place, const std::string& action) const {
        return calls[place].name + ':' + action + ":when=" + std::to_string(calls[place].number);
    }

    /// A full disk from the call at `place` on: each write from then on fails.
    std::vector<std::string> full_from(std::size_t place) const {
        std::vector<std::string> tampering;
        std::set<std::string> named;
        for (std::size_t later = place; later < calls.size(); ++later)
            if (puts_bytes(calls[later]) && named.insert(calls[later].name).second)
                tampering.push_back(at(later, "error=ENOSPC") + '+');
        return tampering;
    }

    std::string call_at(std::size_t place) const {
        const system_call& call = calls[place];
        const std::string line = call.line.substr(call.line.find(call.name));
        return formatted("%s #%d: %.100s", call.name.c_str(), call.number, line.c_str());
    }

    std::string places(std::size_t first, std::size_t last) const {
        if (first == last)
            return formatted("call %zu of %zu (%s)", first + 1, calls.size(),
                             call_at(first).c_str());
        return formatted("the calls tried from %zu to %zu of %zu (%s; %s)", first + 1, last + 1,
                         calls.size(), call_at(first).c_str(), call_at(last).c_str());
    }

    /// How the file at `path` stands after a run, beside before and the undisturbed run; null
    /// when all three agree.
    const char* state_of(const disk& after, const fs::path& path) const {
        const bool as_before = after.contains(path) == before.contains(path) &&
                               (!after.contains(path) || after.at(path) == before.at(path));
        const bool as_new = agree(after, undisturbed, path);
        if (as_before && as_new) return nullptr;
        if (as_new) return "changed as by the run";
        if (as_before) return "as before";
        if (!after.contains(path)) return "gone";
        if (!before.contains(path) && !undisturbed.contains(path)) return "left over";
        return "changed otherwise";
    }

    std::string described(const disk& after) const {
        if (after == before) return "files as before";
        if (agrees_with(after, undisturbed)) return "files as the undisturbed run leaves them";
        std::set<fs::path> paths;
        for (const disk* files : {&before, &undisturbed, &after})
            for (const auto& [path, bytes] : *files)
                paths.insert(path);
        std::map<std::string, std::string> states;
        for (const fs::path& path : paths)
            if (const char* const state = state_of(after, path))
                states[state] += " " + path.filename().native();
        std::string text = "files half changed (";
        for (const auto& [state, names] : states)
            text += state + ":" + names + "; ";
        return text.substr(0, text.size() - 2) + ")";
    }

    /// A text of the run, with its line ends shown.
    static std::string quoted(const std::string& text) {
        std::string shown = "\"";
        for (const char character : text)
            shown += character == '\r' ? "\\r" : character == '\n' ? "\\n" : std::string{character};
        return shown + '"';
    }

    std::string reported(const run_result& result) const {
        const std::optional<std::string> control = control_text();
        std::string text = result.signal != 0 ? formatted("ended by signal %d", result.signal)
                                              : formatted("exit code %d", result.exit_code);
        if (has_status()) text += ", err.log " + quoted(result.status);
        if (!result.message.empty()) text += " " + quoted(result.message);
        if (control) text += ", control file " + quoted(*control);
        return text;
    }

    /// A run of the fault editor, or of the addition by point numbers, whose fault file is kept
    /// change by change.
    bool saves_in_steps() const { return command[0] == "ferrow" && !job.keys.empty(); }

    /// Between two changes of such a run: each file as before or as after it, but for the fault
    /// file, which may be as one of its changes left it, and then still reads whole.
    bool between_changes(const disk& after) const {
        if (!saves_in_steps()) return false;
        std::set<fs::path> paths;
        for (const disk* files : {&before, &undisturbed, &after})
            for (const auto& [path, bytes] : *files)
                paths.insert(path);
        bool stepped = false;
        for (const fs::path& path : paths) {
            if (agree(after, before, path) || agree(after, undisturbed, path)) continue;
            if (!path.native().ends_with("flt.bin") || !after.contains(path)) return false;
            stepped = true;
        }
        return !stepped || first_fault_survives();
    }

    /// Empty when the files are as before and the run did not report success, or when they are as
    /// the undisturbed run leaves them and the run reported what that run reports, or when a run
    /// that saves in steps ended between two of them.
    std::string outcome(const run_result& result) const {
        const disk after = of_the_project(stored());
        const bool success = result.exit_code == 0 && result.signal == 0 &&
                             (!has_status() || result.status == "1" || result.status == "-2");
        if (after == before && !success) return "";
        if (agrees_with(after, undisturbed) && reports_as(result, reference)) return "";
        if (between_changes(after)) return "";
        return described(after) + "; " + reported(result);
    }

    void try_at(const std::string& how, std::size_t place, const run_options& options) {
        ++runs;
        found.add(how, place, outcome(run_on(before, options)));
    }

    /// The job run once more on the files that it leaves, and what that run left.
    const std::pair<run_result, disk>& second_run() {
        if (!twice) {
            const run_result result = run_on(undisturbed, {.keys = job.keys});
            twice.emplace(result, of_the_project(stored()));
        }
        return *twice;
    }

    std::vector<system_call> calls;
    std::optional<std::string> reference_control;
    const bool every = setting("QOR_SWEEP_EVERY_CALL", 0) != 0;
    mismatch_list found;
    std::size_t runs = 0;
    std::optional<std::pair<run_result, disk>> twice;
};

TEST_P(every_call, a_signal_ends_the_run_before_its_commit_or_after_it) {
    if (converts_in_steps()) GTEST_SKIP() << "converts a project in steps";
    for (const std::size_t place : chosen([](const system_call&) { return true; }))
        for (const std::string signal : {"SIGINT", "SIGTERM", "SIGHUP"}) {
            // SIGHUP takes the way of SIGTERM.
            if (signal == "SIGHUP" && !every && !is_commit_call(calls[place])) continue;
            try_at(signal, place, {.keys = job.keys, .tampering = {at(place, "signal=" + signal)}});
        }
}

TEST_P(every_call, a_full_disk_ends_the_run_before_its_commit_or_after_it) {
    if (converts_in_steps()) GTEST_SKIP() << "converts a project in steps";
    for (const std::size_t place : chosen(puts_bytes))
        try_at("a full disk", place, {.keys = job.keys, .tampering = full_from(place)});
}

TEST_P(every_call, a_kill_is_finished_by_the_next_run) {
    for (const std::size_t place : chosen(changes_files)) {
        ++runs;
        const run_result killed =
            run_on(before, {.keys = job.keys, .tampering = {at(place, "signal=SIGKILL")}});
        if (killed.signal != SIGKILL) {
            found.add("SIGKILL", place, "the run did not get so far; " + reported(killed));
            continue;
        }
        const std::string left = described(of_the_project(stored()));
        const run_result next =
            run_program(command[0], {command.begin() + 1, command.end()}, {.keys = job.keys});
        const disk after = of_the_project(stored());
        const bool as_once = agrees_with(after, undisturbed) && reports_as(next, reference);
        const bool as_twice = !as_once && agrees_with(after, second_run().second) &&
                              reports_as(next, second_run().first);
        found.add("SIGKILL", place,
                  as_once || as_twice || between_changes(after)
                      ? ""
                      : "the kill left " + left + ", the next run " + described(after) + "; " +
                            reported(next));
    }
}

INSTANTIATE_TEST_SUITE_P(, every_call, testing::ValuesIn(sweep_jobs()),
                         testing::PrintToStringParamName());

} // namespace
} // namespace qor::test
