/*
 * Checks how DOS-style paths are mapped onto host folders and how file operations behave on the
 * result. The expected values are built from the harness's drive folders, or from environment
 * variables that a test sets itself. The later tests create real files and directories, so their
 * steps build on one another and must keep their order.
 */
#include "platform/paths.h"

#include "tests/harness/project.h"

#include <cstdlib>

namespace qor::test {
namespace {

namespace fs = std::filesystem;
using paths = scratch_test;

TEST_F(paths, each_kind_of_path_has_its_root) {
    // A leading backslash means drive C, but a leading slash is a host path and keeps its root.
    // Climbing stops at the root of the drive: C:\..\..\a is just a on that drive.
    const std::pair<std::string_view, fs::path> cases[] = {
        {"D:\\DTM\\a.tin", drive('d') / "DTM/a.tin"},
        {"d:a.tin", drive('d') / "a.tin"},
        {"\\qor/p\\\\site\\", drive('c') / "qor/p/site"},
        {"C:\\..\\..\\a", drive('c') / "a"},
        {"\\", drive('c')},
        {"/no/such\\place", "/no/such/place"},
        {"..\\data\\.\\a", "../data/a"},
        {"", "."},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(host_path(path), expected.string()) << path;
}

TEST_F(paths, the_drives_lie_where_the_environment_says) {
    unsetenv("QOR_DRIVES");
    setenv("HOME", "/no/home", 1);
    setenv("XDG_DATA_HOME", "/no/data", 1);
    EXPECT_EQ(host_path("\\a"), "/no/data/qor/c/a");
    // An empty variable counts as unset, so the folder under HOME takes over. The changed answer
    // also shows that the environment is read again on a later call.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(host_path("\\a"), "/no/home/.local/share/qor/c/a");
}

TEST_F(paths, a_name_matches_exactly_or_else_in_any_case) {
    const fs::path folder = drive('c') / "Site";
    fs::create_directory(folder);
    // TWIN and twin must exist side by side, so this needs a file system that tells case apart.
    for (const char* name : {"NORTH.TIN", "TWIN", "twin"})
        write_file(folder / name, "");
    EXPECT_EQ(host_path("\\SITE\\north.tin"), folder / "NORTH.TIN");
    EXPECT_EQ(host_path("\\site\\twin"), folder / "twin");
    // No such file exists, so its name stays as spelled, while the folder part still takes the
    // spelling on disk.
    EXPECT_EQ(host_path("\\site\\New.Tin"), folder / "New.Tin");
    EXPECT_TRUE(same_file("\\site\\north.tin", "C:/Site/NORTH.TIN"));
    EXPECT_FALSE(same_file("\\site\\twin", "\\site\\TWIN"));
    EXPECT_FALSE(same_file("missing", "missing"));
}

TEST_F(paths, directories_are_made_and_told_from_files) {
    EXPECT_FALSE(drive_exists('E'));
    // Making a single directory fails as long as its parent, here the drive itself, is absent.
    EXPECT_FALSE(make_directory("E:\\a"));
    EXPECT_TRUE(make_directories("E:\\a\\b"));
    EXPECT_TRUE(make_directories("E:\\A\\B"));
    EXPECT_TRUE(drive_exists('E') && drive_exists('e'));
    EXPECT_FALSE(drive_exists('.'));
    EXPECT_TRUE(make_directory("E:\\a\\c"));

    write_file(drive('e') / "a/z", "");
    write_file(drive('e') / "a/y", "");
    // The files were written as z, then y, so the order comes from sorting. The directories b and
    // c lie in the same folder and must not be listed.
    EXPECT_THAT(list_files("e:\\A"), testing::ElementsAre("y", "z"));
    EXPECT_THAT(list_files("e:\\none"), testing::IsEmpty());
    EXPECT_TRUE(file_exists("e:\\a\\Y") && directory_exists("e:\\a\\B"));
    EXPECT_FALSE(file_exists("e:\\a\\b") || directory_exists("e:\\a\\y"));
    EXPECT_FALSE(make_directories("e:\\a\\y"));
}

TEST_F(paths, renaming_replaces_and_removing_tolerates_absence) {
    write_file("new", "new");
    write_file("OLD", "old");
    EXPECT_TRUE(rename_file("new", "old"));
    // The replaced file keeps the spelling it had on disk, OLD, though the call said old.
    EXPECT_THAT(list_files(""), testing::ElementsAre("OLD"));
    EXPECT_EQ(read_file("OLD"), "new");
    EXPECT_FALSE(rename_file("new", "old"));

    EXPECT_TRUE(remove_file("old"));
    EXPECT_FALSE(fs::exists("OLD"));
    EXPECT_TRUE(remove_file("old"));
    EXPECT_FALSE(remove_file("\\"));
}

} // namespace
} // namespace qor::test
