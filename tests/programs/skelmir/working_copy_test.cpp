#include "programs/skelmir/edit_operations.h"
#include "programs/skelmir/working_copy.h"
#include "terrain/dtm.h"
#include "terrain/pageio.h"
#include "tests/harness/terminal.h"
#include "tests/programs/skelmir/skelmir_test.h"

namespace qor::test {
namespace {

using namespace tin_layout;

/// Starts with a trimmed surface, so that all three files are at stake.
class all_or_nothing : public skelmir_test {
public:
    all_or_nothing() {
        build_surface(with_corners(scattered(500)));
        EXPECT_TRUE(succeeded(trim("20")));
        before = surface_files();
    }

    void expect_no_change(const run_result& result, std::string_view message) const {
        EXPECT_TRUE(failed_with(result, message));
        EXPECT_TRUE(surface_files() == before) << message;
    }

    const run_options agreed{.keys = "\r", .environment = little_memory.environment};
    const std::string many_points = add_points(scattered(300, 100, 9));
    file_contents before;
};

TEST_F(all_or_nothing, an_early_end_leaves_the_files_as_they_were) {
    expect_no_change(run_program("skelmir", {"site", "north"}, agreed),
                     "Unable to open tin edit file \\qor\\p\\site\\northtin.edx");
    expect_no_change(run_program("skelmir", {"site", "south"}), "Unable to open dtm files");
    expect_no_change(edit(many_points, {.keys = "no\r"}), "User Abort");
    expect_no_change(edit(many_points, {.keys = "\x1b"}), "User Abort");
    expect_no_change(edit(many_points), "No keyboard input.");
    expect_no_change(edit(many_points + "AP 101 50 1\n", agreed), "Point is not inside hull");
    expect_no_change(trim("2", little_memory), "Attempting to trim more than 25% of dtm.");

    run_options full_disk = agreed;
    full_disk.largest_file = std::ssize(before["north.tin"]) + 100;
    expect_no_change(edit(many_points, full_disk), "Writing");
    full_disk.largest_file = 5000;
    expect_no_change(edit(many_points, full_disk), "Unable to create backup file");
    EXPECT_TRUE(read("north.bak") == before["north.tin"]);
}

TEST_F(all_or_nothing, so_does_ctrl_c) {
    write("northtin.edx", many_points + "DL -1 0 0 0\nDL -1 0 0 0\nDL -1 0 0 0\nDL -1 0 0 0\n");
    terminal screen;
    screen.start("QOR_FREE_MEMORY=70000 skelmir site north");
    ASSERT_TRUE(screen.shows("Do you want to proceed"));
    screen.press({"Enter"});
    ASSERT_TRUE(screen.shows("outside TIN limits"));
    screen.press({"C-c"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_TRUE(surface_files() == before);
}

TEST_F(all_or_nothing, ctrl_c_at_the_closing_wait_ends_as_the_key_would) {
    write("northtin.edx", many_points);
    terminal screen;
    for (const bool trimming : {true, false}) {
        screen.start(trimming ? "QOR_FREE_MEMORY=70000 skelmir site north 30"
                              : "QOR_FREE_MEMORY=70000 skelmir site north");
        if (!trimming) {
            ASSERT_TRUE(screen.shows("Do you want to proceed"));
            screen.press({"Enter"});
        }
        ASSERT_TRUE(screen.shows("Press any key to continue ..."));
        expect_ctrl_c_to_end_normally(screen);
        EXPECT_FALSE(surface_files() == before);
        EXPECT_TRUE(is_sound(stored_surface()));
        EXPECT_EQ(has("north.trm"), trimming);
        before = surface_files();
    }
}

TEST_F(all_or_nothing, a_damaged_file_is_refused_and_the_backup_stays) {
    const file_contents sound = before;
    const auto cut = [&](const char* name) { before[name].pop_back(); };
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { cut("north.tin"); }, "Surface north is damaged"},
        {[&] { cut("north.pnt"); }, "Surface north is damaged"},
        {[&] { before["north.tin"].replace(head::point_slots, 4, bytes_of(100)); }, "is damaged"},
        {[&] { before["north.tin"].resize(100); }, "Reading dtm file"},
        {[&] { before["north.pnt"].replace(10 * point::size + point::position, 8, bytes_of(1e9)); },
         "Invalid point: 10"},
        {[&] { cut("north.trm"); }, "north.trm is damaged"}};
    write("north.bak", sound.at("north.tin"));
    for (const auto& [damage, message] : cases) {
        before = sound;
        damage();
        put_back(before);
        expect_no_change(trim("30"), message);
        EXPECT_TRUE(read("north.bak") == sound.at("north.tin"));
    }
}

TEST_F(all_or_nothing, an_edit_killed_between_its_files_is_finished_by_the_next) {
    ASSERT_TRUE(succeeded(edit(many_points, agreed)));
    before["north.pnt"] = read("north.pnt");
    before["north.tin$new"] = read("north.tin");
    put_back(before);

    EXPECT_EQ(surface_after(edit("AP 50 50 1\n", agreed)).point_count, 805);
    EXPECT_EQ(surface_files().size(), 2u);
}

TEST_F(all_or_nothing, a_trim_killed_between_its_files_can_be_repeated) {
    ASSERT_TRUE(succeeded(trim("35")));
    const file_contents after = surface_files();
    ASSERT_FALSE(before.at("north.trm").empty() || after.at("north.trm").empty());
    ASSERT_TRUE(after.at("north.tin") != before.at("north.tin"));
    // The trim file that goes in first lists the triangles of both trims.
    const std::string both = before.at("north.trm") + after.at("north.trm");

    for (file_contents left : {before, after}) {
        const bool is_old = left == before;
        left["north.trm"] = both;
        put_back(left);
        EXPECT_TRUE(succeeded(trim(is_old ? "35" : "20")));
        EXPECT_TRUE(surface_files() == (is_old ? after : before)) << is_old;
    }
}

/// Saves in this process, after something has taken the name of the .tin that a rename cannot move.
class blocked_save : public all_or_nothing {
public:
    void expect_undone(const std::function<void(working_copy&)>& change_and_save) const {
        const auto run_blocked = [&] {
            ASSERT_TRUE(open_tin_files(file_mode::update));
            read_dtm_header(dtm.tin_file);
            init_dtm_mem();
            working_copy copy;
            std::filesystem::rename(file("north.tin"), file("aside"));
            std::filesystem::create_directory(file("north.tin"));
            change_and_save(copy);
        };
        EXPECT_EXIT(run_blocked(), testing::ExitedWithCode(1), "");
        EXPECT_THAT(read("err.log"), testing::HasSubstr("Unable to replace the files of surface"));
        std::filesystem::remove(file("north.tin"));
        std::filesystem::rename(file("aside"), file("north.tin"));
        EXPECT_TRUE(surface_files() == before);
    }
};

TEST_F(blocked_save, the_file_that_went_first_is_put_back) {
    expect_undone([](working_copy& copy) { copy.save_trim(trim_tin(40)); });
    expect_undone([](working_copy& copy) {
        load_first_triangle();
        edit_counters counters;
        add_point({50, 50, 1}, counters);
        copy.save_edit();
    });
}

} // namespace
} // namespace qor::test
