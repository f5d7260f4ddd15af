// How each run ends when a signal comes as it puts its outputs in place, and just before.

#include "platform/text.h"
#include "tests/harness/child_process.h"
#include "tests/harness/tin_layout.h"
#include "tests/programs/sweep/jobs.h"

#include <csignal>
#include <fstream>
#include <sstream>

namespace qor::test {
namespace {

namespace fs = std::filesystem;

using file_bytes = std::map<std::string, std::string>;

/// A surface's head holds the times of the build.
std::string without_times(const std::string& name, const std::string& bytes) {
    if (!name.ends_with(".tin") || bytes.size() < tin_layout::head::size) return bytes;
    return bytes.substr(0, tin_layout::head::create_time) +
           bytes.substr(tin_layout::head::elevation_sum);
}

/// The names of the files that differ between the two.
std::string differences(const file_bytes& a, const file_bytes& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.contains(name) || without_times(name, b.at(name)) != without_times(name, bytes))
            names += name + ' ';
    for (const auto& [name, bytes] : b)
        if (!a.contains(name)) names += name + ' ';
    return names;
}

/// The moments of a traced run: its last rename, and its last write into a draft before the pause
/// in which the renames happen.
struct traced_moments {
    const system_call* last_rename = nullptr;
    const system_call* last_draft_write = nullptr;
};

/// A pause is the one call that blocks the signals; one inside it blocks nothing more. The file of
/// a write is named behind its descriptor. A run that writes its drafts only in that pause, as the
/// last of its buffers and pages go out, is taken at its last write before it.
traced_moments moments_in(const std::vector<system_call>& calls) {
    traced_moments found;
    const system_call* last_write = nullptr;
    const system_call* last_draft_write = nullptr;
    const system_call* write_before_pause = nullptr;
    for (const system_call& call : calls) {
        if (call.name.starts_with("rename")) found = {&call, write_before_pause};
        if (call.name == "rt_sigprocmask" && call.line.find("SIG_BLOCK") != std::string::npos)
            write_before_pause = last_draft_write ? last_draft_write : last_write;
        const std::size_t open = call.line.find('(');
        const std::size_t file_end = call.line.find(">,", open);
        if (call.name.find("write") == std::string::npos || file_end == std::string::npos) continue;
        last_write = &call;
        if (call.line.substr(open, file_end - open).ends_with("$new")) last_draft_write = &call;
    }
    return found;
}

class endings : public whole_site_test, public testing::WithParamInterface<sweep_job> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(whole_site_test::SetUp());
        prepare(job);
        fs::remove(file("err.log"));
        before = stored();
    }

    /// The project's files, but for err.log.
    file_bytes stored() const {
        file_bytes found;
        for (const std::string& name : files())
            if (name != "err.log") found[name] = read(name);
        return found;
    }

    void put_back() const {
        for (const std::string& name : files())
            fs::remove(file(name));
        for (const auto& [name, bytes] : before)
            write(name, bytes);
        fs::remove(control_file());
    }

    /// The run, with `options` for its tracing.
    run_result traced_run(run_options options) const {
        const std::vector<std::string> words = words_of(job.command);
        options.keys = job.keys;
        std::vector<std::string> command{program_path(words[0]).string()};
        command.insert(command.end(), words.begin() + 1, words.end());
        run_result result = run_child(command, options);
        if (has("err.log")) result.status = read("err.log");
        return result;
    }

    run_result signalled_at(const system_call& at, const char* signal) const {
        put_back();
        return traced_run(
            {.tampering = {formatted("%s:signal=%s:when=%d", at.name.c_str(), signal, at.number)}});
    }

    const sweep_job& job = GetParam();
    file_bytes before;
};

TEST_P(endings, a_signal_at_the_last_rename_ends_as_saved_and_one_before_changes_nothing) {
    const fs::path trace = fs::current_path() / "trace";
    const run_result normal = traced_run({.call_log = trace});
    ASSERT_EQ(normal.exit_code, 0) << normal;
    ASSERT_TRUE(normal.status.starts_with("1")) << normal;
    const file_bytes saved = stored();
    const std::vector<system_call> calls = calls_in(read_file(trace));
    const traced_moments moments = moments_in(calls);
    ASSERT_NE(moments.last_rename, nullptr);
    ASSERT_NE(moments.last_draft_write, nullptr);

    for (const char* signal : {"SIGINT", "SIGTERM"}) {
        SCOPED_TRACE(signal);
        const run_result result = signalled_at(*moments.last_rename, signal);
        EXPECT_EQ(result.exit_code, 0) << result;
        EXPECT_EQ(result.status, normal.status);
        EXPECT_EQ(differences(stored(), saved), "") << "the outputs are not those of the run";
        EXPECT_FALSE(fs::exists(control_file())) << read_file(control_file());
    }

    const run_result cut_short = signalled_at(*moments.last_draft_write, "SIGINT");
    EXPECT_EQ(cut_short.exit_code, 0) << cut_short;
    EXPECT_EQ(cut_short.status, "");
    EXPECT_EQ(read_file(control_file()), "-1 \r\nUser aborted program\r\n");
    // What a form accepted stays in the project's options.
    file_bytes earlier = before;
    earlier.erase("site.dft");
    file_bytes now = stored();
    now.erase("site.dft");
    EXPECT_EQ(differences(now, earlier), "");
}

bool is_ours(const sweep_job& job) {
    for (const char* program :
         {"brovan", "project", "tembris", "zintar", "morvat", "ravlok", "durnel", "qortin"})
        if (job.command.starts_with(std::string{program} + ' ')) return true;
    return false;
}

std::vector<sweep_job> our_jobs() {
    std::vector<sweep_job> jobs = sweep_jobs();
    std::erase_if(jobs, [](const sweep_job& job) { return !is_ours(job); });
    return jobs;
}

INSTANTIATE_TEST_SUITE_P(, endings, testing::ValuesIn(our_jobs()),
                         testing::PrintToStringParamName());

} // namespace
} // namespace qor::test
