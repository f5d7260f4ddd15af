// What every program makes of the names and texts it is given from elsewhere: a name that would
// lead out of the project is refused before any file is touched, and a text that an editor began
// with a byte-order mark, or whose lines end with a CR alone, reads as it would with CR LF alone.

#include "platform/clock.h"
#include "tests/programs/sweep/jobs.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace qor::test {
namespace {

namespace fs = std::filesystem;

using disk = std::map<fs::path, std::string>;

enum class status_files { left_out, counted };

/// Every file below `root`, with the times since `since` masked.
disk files_below(const fs::path& root, std::int32_t since,
                 status_files status = status_files::left_out) {
    disk files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root}) {
        const std::string name = entry.path().filename();
        const bool is_status = name == "err.log" || name == "control";
        if (!entry.is_regular_file() || (is_status && status == status_files::left_out)) continue;
        std::string bytes = read_file(entry);
        const std::int32_t now = clock_seconds();
        for (std::size_t at = 0; at + sizeof now <= bytes.size(); ++at)
            if (const auto time = number_at<std::int32_t>(bytes, at); since <= time && time <= now)
                bytes.replace(at, sizeof now, bytes_of(0));
        files[entry.path()] = bytes;
    }
    return files;
}

class inputs : public whole_site_test {
protected:
    disk stored() const { return files_below(fs::current_path().parent_path(), start); }

    void restore(const disk& files) const {
        for (const auto& [path, bytes] : stored())
            if (!files.contains(path)) fs::remove(path);
        for (const auto& [path, bytes] : files)
            write_file(path, bytes);
    }

    disk beyond_the_site(disk files) const {
        std::erase_if(files, [&](const auto& entry) {
            return entry.first.parent_path() == project_folder();
        });
        return files;
    }

    const std::int32_t start = clock_seconds() - 1;
};

const std::vector<std::string> leading_out{
    "../other/north", "..\\other\\north", "c:north", "north/x", "\\other\\north",
    "d:\\x",          "/tmp/north",       ".",       "..",
};

/// Projects that a run may not work in: it says so on the console, writes no err.log and touches
/// no file. Unchecked, some would reach the project "other" beside "site", a folder "outside"
/// above the projects, or the root of the drive.
const std::vector<std::string> no_project{
    "",
    ".",
    "..",
    "..\\..\\..",
    "site\\..\\other",
    "site/../other",
    "c:site",
    "\\qor\\p\\other",
    "site/../../../outside",
    "/B",
    "nope",
};

/// The commands of the sweep with `name` in place of each surface or file that they name.
std::vector<std::vector<std::string>> commands_naming(const std::string& name) {
    std::vector<std::vector<std::string>> commands;
    for (const sweep_job& job : sweep_jobs()) {
        const std::vector<std::string> words = words_of(job.command);
        for (std::size_t at = 2; at < words.size(); ++at) {
            const std::string& word = words[at];
            if (word != "north" && word != "south" && !word.ends_with(".dxf") &&
                !word.ends_with(".txt"))
                continue;
            std::vector<std::string> command = words;
            command[at] = name;
            commands.push_back(command);
        }
    }
    return commands;
}

std::vector<std::string> list_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator{folder})
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += word + ' ';
    return text;
}

/// The commands of the sweep with `name` in place of the project, with what they say of it.
std::vector<std::pair<std::vector<std::string>, std::string>>
commands_in(const std::string& project) {
    const std::string said = project == "nope" ? "Project <nope> does not exist."
                                               : "Invalid project name <" + project + ">.";
    std::vector<std::pair<std::vector<std::string>, std::string>> commands;
    for (const sweep_job& job : sweep_jobs()) {
        std::vector<std::string> words = words_of(job.command);
        // olbrick takes no project, and qornew makes the one it is given.
        if (words[0] == "olbrick" || (words[0] == "qornew" && project == "nope")) continue;
        words[words[0] == "durnel" ? 2 : 1] = project;
        commands.emplace_back(words, said);
    }
    return commands;
}

/// Runs every program in each project of `no_project`, beside a project "other" that has the
/// files of `site`, and a folder "outside" next to the projects' folder and another at the root.
void expect_every_run_outside_a_project_refused(const scratch_test& test, const fs::path& root,
                                                const fs::path& projects,
                                                const run_options& options) {
    fs::create_directories(projects / "other");
    for (const fs::directory_entry& entry : fs::directory_iterator{projects / "site"})
        fs::copy_file(entry.path(), projects / "other" / entry.path().filename(),
                      fs::copy_options::skip_existing);
    for (const fs::path& folder : {projects.parent_path().parent_path() / "outside",
                                   projects.parent_path() / "outside", projects / "outside"})
        fs::create_directories(folder);
    fs::remove(projects / "site/err.log");
    const std::int32_t start = clock_seconds() - 1;
    const disk before = files_below(root, start, status_files::counted);

    std::size_t tried = 0;
    for (const std::string& project : no_project) {
        for (const auto& [command, said] : commands_in(project)) {
            SCOPED_TRACE(joined(command));
            const run_result result =
                test.run_program(command[0], {command.begin() + 1, command.end()}, options);
            EXPECT_EQ(result.exit_code, 1) << result;
            // Said once, and nothing else said or waited for.
            EXPECT_EQ(result.err, said + "\n") << result;
            EXPECT_THAT(result.out, testing::Not(testing::HasSubstr("Press any key"))) << result;
            EXPECT_TRUE(files_below(root, start, status_files::counted) == before)
                << "a file has changed";
            ++tried;
        }
    }
    EXPECT_GT(tried, 10 * 30u);
}

TEST_F(inputs, a_name_that_leads_out_of_the_project_is_refused_before_any_file_is_touched) {
    // A project beside it that such a name would reach, with all that a run could want.
    const fs::path other = drive('c') / "qor/p/other";
    fs::create_directories(other);
    for (const std::string& name : files())
        if (fs::is_regular_file(file(name))) fs::copy_file(file(name), other / name);
    const disk before = stored();

    std::size_t tried = 0;
    for (const std::string& name : leading_out) {
        for (const std::vector<std::string>& command : commands_naming(name)) {
            SCOPED_TRACE(joined(command));
            const run_result result =
                run_program(command[0], {command.begin() + 1, command.end()}, {.keys = "y\r"});
            // A name that begins like a switch is a switch to the programs that take several
            // surfaces, and so names no file at all.
            const bool switch_like = name.starts_with('/') || name.starts_with('\\');
            if (switch_like && result.message.find("Invalid name") == std::string::npos) {
                EXPECT_TRUE(beyond_the_site(stored()) == beyond_the_site(before));
            } else {
                EXPECT_TRUE(failed_with(result, "Invalid name <" + name + ">.")) << result;
                EXPECT_TRUE(stored() == before) << "a file has changed";
            }
            restore(before);
            ++tried;
        }
    }
    EXPECT_GT(tried, 7 * 30u);

    // Wherever the name comes from.
    write("surfaces.txt", "../other/north\r\nnorth\r\n");
    const disk listed = stored();
    EXPECT_TRUE(
        failed_with(run_program("quendle", {"site", "/M"}), "Invalid name <../other/north>."));
    EXPECT_TRUE(stored() == listed);
}

TEST_F(inputs, a_project_that_is_not_there_or_not_among_the_projects_is_refused_untouched) {
    expect_every_run_outside_a_project_refused(*this, fs::current_path().parent_path(),
                                               drive('c') / "qor/p", {});
}

TEST_F(inputs, dots_blanks_and_letters_beyond_ascii_lead_nowhere) {
    for (const std::string name : {"n\xC3\xB6rth 2.b", "...", "a..b"}) {
        SCOPED_TRACE(name);
        fs::copy_file(file("northpnt.txt"), file(name + "pnt.txt"));
        ASSERT_TRUE(succeeded(run_program("qortin", {"site", name})));
        EXPECT_TRUE(is_sound(stored_surface(name)));
        EXPECT_TRUE(succeeded(run_program("brovan", {"site", name})));
        EXPECT_TRUE(has(name + "msh.dxb"));
        write("surfaces.txt", name + "\r\n");
        fs::remove(file("site.xst"));
        EXPECT_TRUE(succeeded(run_program("quendle", {"site", "/M"})));
    }
    fs::copy_file(file("fence.txt"), file("f\xC3\xA9nce 2.txt"));
    EXPECT_TRUE(succeeded(
        run_program("tembris", {"site", "northctr.dxf", "a b.c.dxf", "f\xC3\xA9nce 2.txt"})));
    EXPECT_TRUE(has("a b.c.dxf"));
}

std::string with_cr_alone(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at + 1, 1);
    return text;
}

TEST_F(inputs, a_byte_order_mark_or_a_cr_alone_at_each_line_end_changes_nothing) {
    const fs::path points = drive('c') / "acad/qor/points/plan.txt";
    write("northprj.dta", "10 20 80 70\r\n20 30 70 40\r\n15 60 75 65\r\n-20 30 150 40\r\n");
    const disk before = stored();
    // What the run leaves, but for the text and what keeps it.
    const auto outcome = [&](const std::vector<std::string>& command, const fs::path& text,
                             const fs::path& kept_as, const std::string& keys) {
        const run_result result =
            run_program(command[0], {command.begin() + 1, command.end()}, {.keys = keys});
        disk after = stored();
        after.erase(text);
        after.erase(kept_as);
        restore(before);
        return std::pair{result, after};
    };
    struct row {
        std::vector<std::string> command;
        fs::path text;
        std::string keys;
        fs::path kept_as;
    };
    for (const auto& [command, text, keys, kept_as] :
         {row{{"durnel", "plan", "site", "north", "7", "0"}, points},
          row{{"skelmir", "site", "north"}, file("northtin.edx"), "y\r"},
          row{{"ravlok", "site", "north", "1"}, file("northgcf.dta")},
          row{{"morvat", "site", "north"}, file("northran.dta")},
          row{{"qortin", "site", "north"}, file("northpnt.txt")},
          row{{"project", "site", "north"}, file("northprj.dta")},
          row{{"ferrow", "site", "north", "5"}, file("northflt.txt"), "", file("northflt.bak")},
          row{{"quendle", "site", "north"}, file("site.xst"), "n\r\rnew\r"}}) {
        SCOPED_TRACE(joined(command));
        const std::string& lines = before.at(text);
        ASSERT_THAT(lines, testing::HasSubstr("\r\n"));
        const auto [plain, plain_files] = outcome(command, text, kept_as, keys);
        ASSERT_TRUE(succeeded(plain)) << plain;
        disk untouched = before;
        untouched.erase(text);
        EXPECT_FALSE(plain_files == untouched) << "the run has done nothing";

        for (const std::string& variant : {"\xEF\xBB\xBF" + lines, with_cr_alone(lines)}) {
            SCOPED_TRACE(testing::PrintToString(variant.substr(0, 20)));
            write_file(text, variant);
            const auto [other, other_files] = outcome(command, text, kept_as, keys);
            EXPECT_EQ(other.exit_code, plain.exit_code);
            EXPECT_EQ(other.status, plain.status);
            EXPECT_EQ(other.message, plain.message);
            EXPECT_EQ(other.err, plain.err);
            EXPECT_EQ(other.out, plain.out);
            EXPECT_TRUE(other_files == plain_files) << "the results differ";
        }
    }
}

/// Has the project "site" in a data directory on the host, outside the drives.
class host_data : public scratch_test {
protected:
    void SetUp() override {
        ASSERT_EQ(run_program("qornew", {"site", "/B"}, on_host).exit_code, 0);
    }

    const fs::path root = fs::current_path().parent_path();
    const fs::path data = root / "host/dtm";
    const run_options on_host{.environment = {{"QORDTA", data.string()}}};
};

TEST_F(host_data, a_project_name_leads_nowhere_outside_a_data_directory_on_the_host) {
    write_file(data / "p/site/northpnt.txt", "0 0 1\r\n10 0 2\r\n0 10 3\r\n");
    ASSERT_EQ(run_program("qortin", {"site", "north"}, on_host).exit_code, 0);
    ASSERT_TRUE(fs::exists(data / "p/site/north.tin"));
    expect_every_run_outside_a_project_refused(*this, root, data / "p", on_host);
}

TEST_F(host_data, a_name_leads_nowhere_outside_a_data_directory_on_the_host) {
    write_file(data / "p/site/fence.txt", "0 0\r\n10 0\r\n0 10\r\n");
    // What the names would reach: beside the data directory, outside the drives.
    const fs::path outside = root / "host/outside";
    fs::create_directories(outside);
    write_file(outside / "xpnt.txt", "0 0 1\r\n10 0 2\r\n0 10 3\r\n");
    write_file(outside / "x.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"qortin", "site", "../../../outside/x"},
          {"brovan", "site", "../../../outside/x"},
          {"tembris", "site", "../../../outside/x.dxf", "cut.dxf", "fence.txt"},
          {"tembris", "site", "/../../../outside/x.dxf", "cut.dxf", "fence.txt"}}) {
        SCOPED_TRACE(joined(args));
        fs::remove(data / "p/site/err.log");
        const run_result result = run_program(args[0], {args.begin() + 1, args.end()}, on_host);
        EXPECT_EQ(result.exit_code, 1) << result;
        EXPECT_THAT(read_file(data / "p/site/err.log"),
                    testing::StartsWith("-1\r\nInvalid name <"));
        EXPECT_THAT(list_of(outside), testing::ElementsAre("x.dxf", "xpnt.txt"));
        EXPECT_FALSE(fs::exists(data / "p/site/cut.dxf"));
    }
}

} // namespace
} // namespace qor::test
