#include "tests/programs/skelmir/skelmir_test.h"

namespace qor::test {
namespace {

using namespace tin_layout;

/// A surface as far as a run may change it: its two files without their times.
std::string surface_key(const std::string& tin, const std::string& pnt) {
    return tin.substr(0, head::create_time) + tin.substr(head::elevation_sum) + pnt;
}

/// Each run that writes a surface, killed at each of its renames in turn, at the origin and at map
/// coordinates: the next program finds the surface whole, as it was or as the run made it.
class killed_runs : public skelmir_test, public testing::WithParamInterface<point3> {
protected:
    killed_runs() {
        change_defaults([](project_defaults& d) { d.general.interactive = false; });
    }

    site points(int count, unsigned seed) const {
        return moved(scattered(count, 100, seed), GetParam());
    }
    void build_trimmed() const {
        build_surface(points(200, 1));
        ASSERT_TRUE(succeeded(trim("30")));
    }

    static std::optional<std::string> trim_file_of(const file_contents& files) {
        if (!files.contains("north.trm")) return std::nullopt;
        return files.at("north.trm");
    }

    struct state {
        std::string key;
        bool trimmed = false; ///< and with the trim file that undoes it
    };
    state stored_state() const {
        const bool trimmed = read("north.tin")[head::trimmed] != 0;
        return {surface_key(read("north.tin"), read("north.pnt")), trimmed && has("north.trm")};
    }

    /// `writer` runs from the files as they are now. When it is `repeatable`, running it again
    /// after a kill gives the files of a writer that finished.
    void expect_whole_at_every_rename(const std::function<run_result(const run_options&)>& writer,
                                      bool repeatable) const {
        const file_contents start = surface_files();
        const std::string commands = has("northtin.edx") ? read("northtin.edx") : "";
        const state before = stored_state();
        ASSERT_TRUE(succeeded(writer({.keys = "\r"})));
        const state after = stored_state();
        const file_contents finished = surface_files();
        ASSERT_NE(before.key, after.key);

        int kills = 0;
        for (int rename = 1;; ++rename) {
            SCOPED_TRACE(testing::Message() << "killed at rename " << rename);
            put_back(start);
            const run_result killed = writer({.keys = "\r", .killed_at_rename = rename});
            if (!killed.killed) {
                EXPECT_TRUE(succeeded(killed));
                break;
            }
            ++kills;

            // The program that makes the surface whole may be killed at its own renames too: the
            // next one then ends where a recovery that was not cut short does.
            const file_contents torn = surface_files();
            std::set<std::string> found_keys;
            for (int recovery = 1;; ++recovery) {
                put_back(torn);
                const run_options cut_short{.killed_at_rename = recovery};
                const bool killed_too = run_program("brovan", {"site", "north"}, cut_short).killed;
                EXPECT_TRUE(succeeded(run_program("brovan", {"site", "north"}))) << recovery;
                EXPECT_TRUE(is_sound(stored_surface())) << recovery;
                found_keys.insert(stored_state().key);
                if (!killed_too) break;
            }
            const state found = stored_state();
            EXPECT_EQ(found_keys.size(), 1u);
            EXPECT_TRUE(found.key == before.key || found.key == after.key);
            const bool is_new = found.key == after.key;

            const file_contents left = surface_files();
            if (repeatable) {
                EXPECT_TRUE(succeeded(writer({.keys = "\r"})));
                EXPECT_EQ(stored_state().key, after.key);
                EXPECT_TRUE(trim_file_of(surface_files()) == trim_file_of(finished));
                put_back(left);
            }

            // An edit from a script asks only about a trim that it can undo, which is the trim of
            // the surface that was found.
            const run_result edited = edit("");
            if (is_new ? after.trimmed : before.trimmed)
                EXPECT_TRUE(failed_with(edited, "No keyboard input."));
            else
                EXPECT_TRUE(succeeded(edited));
            write("northtin.edx", commands);
        }
        EXPECT_GE(kills, 2);
    }
};

TEST_P(killed_runs, qortin_replacing_a_trimmed_surface) {
    build_trimmed();
    write("northpnt.txt", point_text(points(150, 2)));
    expect_whole_at_every_rename(
        [&](const run_options& options) {
            return run_program("qortin", {"site", "north"}, options);
        },
        false);
}

TEST_P(killed_runs, skelmir_editing_a_trimmed_surface) {
    build_trimmed();
    write("northtin.edx", add_points(points(40, 3)));
    expect_whole_at_every_rename(
        [&](const run_options& options) {
            return run_program("skelmir", {"site", "north"}, options);
        },
        false);
}

TEST_P(killed_runs, skelmir_trimming_for_the_first_time_and_again) {
    build_surface(points(200, 1));
    expect_whole_at_every_rename([&](const run_options& options) { return trim("30", options); },
                                 true);
    ASSERT_TRUE(succeeded(trim("30")));
    expect_whole_at_every_rename([&](const run_options& options) { return trim("20", options); },
                                 true);
}

/// As a trimmed surface of an earlier release converts: trimmed, and no trim file to undo it by.
TEST_P(killed_runs, a_trim_without_its_trim_file_is_kept_for_good) {
    build_trimmed();
    std::filesystem::remove(file("north.trm"));
    const auto trimmed = [](const disk_tin& tin) {
        std::set<long> offsets;
        for (const disk_triangle& t : tin.triangles)
            if (t.trimmed()) offsets.insert(t.offset);
        return offsets;
    };
    const std::set<long> kept = trimmed(stored_surface());
    ASSERT_FALSE(kept.empty());

    const disk_tin again = surface_after(trim("40"));
    EXPECT_TRUE(std::ranges::includes(trimmed(again), kept));
    EXPECT_EQ(read("north.tin")[head::trimmed], 1);
    EXPECT_TRUE(has("north.trm"));

    std::filesystem::remove(file("north.trm"));
    EXPECT_TRUE(trimmed(surface_after(edit(""))) == trimmed(again));
    EXPECT_EQ(read("north.tin")[head::trimmed], 0);
}

INSTANTIATE_TEST_SUITE_P(places, killed_runs, testing::Values(point3{}, map_origin));

} // namespace
} // namespace qor::test
