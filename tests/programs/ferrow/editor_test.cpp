/*
 * Drives the fault editor of ferrow, either with a prepared string of keys or through a terminal
 * whose screen can be read. The tests store faults in northflt.bin, delete or describe them, and
 * compare the file afterwards. Option 0 offers the description form, option 2 only deletes, and
 * option 1 imports a text first. A string of keys has to end with Escape to leave the editor
 * normally.
 */
#include "tests/harness/terminal.h"
#include "tests/programs/ferrow/ferrow_test.h"

namespace qor::test {
namespace {

using namespace fault_layout;
using namespace keys;
using testing::ElementsAre;
using testing::HasSubstr;
using editor = ferrow_test;

const std::string delete_it = f5 + "y\r";

TEST_F(editor, deleting_unlinks_the_current_fault_only_when_confirmed) {
    // An empty answer and "no" keep fault 1, then it is deleted and fault 2 becomes current. Down
    // and End lead to faults 3 and 5, which go as well, so 2 and 4 remain.
    const std::vector<disk_fault> faults = numbered_faults(5);
    for (const int option : {0, 2}) {
        store(faults);
        ASSERT_TRUE(succeeded(ferrow(option, f5 + "\r" + f5 + "no\r" + delete_it + down +
                                                 delete_it + end + f5 + "Y\r" + escape)));
        const disk_fault_file file = stored();
        EXPECT_THAT(file.faults, ElementsAre(faults[1], faults[3]));
        EXPECT_EQ(file.first_fault, fault_at(2));
        // Deleting only takes a fault out of the chain. The vertex count stays at the 10 of all
        // five faults, and the space in the file still reaches behind the fifth.
        EXPECT_EQ(file.vertex_count, 10);
        EXPECT_EQ(number_at<int>(read("northflt.bin"), fault_at(1) + fault::next_fault), 0);
        EXPECT_EQ(read("northflt.bin").substr(start::last_written, 12),
                  bytes_of(0, fault::first_at, fault_at(5) + fault::size));
    }
}

TEST_F(editor, the_shorter_of_the_count_and_the_chain_is_the_list) {
    const std::string sound = fault_file_bytes(numbered_faults(3));
    // With a count of 2 the third fault of the chain is out of reach, so End and a deletion leave
    // one. With a count of 4 the chain ends after three, and two are left.
    for (const int count : {2, 4}) {
        write("northflt.bin", patched(sound, header::at + header::fault_count, bytes_of(count)));
        ASSERT_TRUE(succeeded(ferrow(2, end + delete_it + escape)));
        EXPECT_EQ(stored().faults, numbered_faults(std::min(count, 3) - 1));
    }
}

TEST_F(editor, descriptions_change_only_by_typing_into_an_accepted_form) {
    std::vector<disk_fault> faults = numbered_faults(2);
    faults[1].description = std::string(31, 'f');
    const std::string long_description(81, 's');
    write("northflt.bin",
          patched(fault_file_bytes(faults), header::at + header::description, long_description));

    // The first form is accepted without typing and the second is left by Escape after typing.
    // Neither may cut or rewrite the long texts.
    ASSERT_TRUE(succeeded(ferrow(0, down + f4 + "\r\r" + f4 + "a\rb" + escape + escape)));
    EXPECT_EQ(stored().description, long_description);
    EXPECT_EQ(stored().faults, faults);

    // The delete screen has no form, so the text is taken for keys that mean nothing.
    const std::string describe = down + f4 + "North field\tditch" + ctrl_d;
    ASSERT_TRUE(succeeded(ferrow(2, describe + escape)));
    EXPECT_EQ(stored().faults, faults);

    // The same keys now reach a form: Tab goes on to the second field, which belongs to the fault
    // chosen by Down, and Ctrl-D accepts both.
    ASSERT_TRUE(succeeded(ferrow(0, describe + escape)));
    faults[1].description = "ditch";
    EXPECT_EQ(stored().description, "North field");
    EXPECT_EQ(stored().faults, faults);
}

TEST_F(editor, shows_the_list_the_help_and_the_vertices_in_a_terminal) {
    // Eleven vertices fill one page and the twelve of the last fault need a second, which the two
    // different prompts show. The number 40000 is above what a signed 16-bit number holds.
    std::vector<disk_fault> faults = numbered_faults(14, 11);
    faults[13] = {40000, "p", "fence", numbered_faults(1, 12)[0].vertices};
    store(faults);
    terminal screen;
    screen.start("ferrow site north 0");
    ASSERT_TRUE(screen.shows("ESC: Prev menu/quit"));
    EXPECT_EQ(screen.rows()[1],
              "│ Current project: site              # of faults: 14                       MAIN│");
    EXPECT_THAT(screen.rows()[6],
                HasSubstr("     Fault: 1                           Fault: 40000"));

    screen.press({"F1"});
    ASSERT_TRUE(screen.shows("Shift-TAB: Moves cursor up one line"));
    screen.press({"Space", "Enter"});
    ASSERT_TRUE(screen.shows(" Press any key to continue "));
    ASSERT_TRUE(screen.shows("1.0000                  10.0000                 110.0000"));

    // The second column starts with the fourteenth fault, so Right goes there straight from the
    // first.
    screen.press({"Space", "Right"});
    ASSERT_TRUE(screen.shows(" Description: fence "));
    screen.press({"F2"});
    ASSERT_TRUE(screen.shows(" Press any key for more vertices "));
    EXPECT_THAT(screen.rows()[6], HasSubstr("(x,y,elevation):   Proximity"));
    screen.press({"Space"});
    ASSERT_TRUE(screen.shows(" Press any key to continue "));
    EXPECT_THAT(screen.rows()[8], HasSubstr("111.0000"));
    screen.press({"Space", "Escape"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
}

TEST_F(editor, a_deletion_survives_ctrl_c_and_the_last_one_removes_the_file) {
    store(numbered_faults(2));
    terminal screen;
    screen.start("ferrow site north 2");
    ASSERT_TRUE(screen.shows("F5: Delete fault line"));
    screen.type(delete_it);
    ASSERT_TRUE(screen.shows("# of faults: 1 "));
    // No Escape has been pressed, so the deletion must already be in the file when Ctrl-C ends the
    // run.
    expect_ctrl_c_to_end_normally(screen);
    EXPECT_THAT(stored().faults, ElementsAre(numbered_faults(2)[1]));

    screen.start("ferrow site north 2");
    ASSERT_TRUE(screen.shows("F5: Delete fault line"));
    screen.press({"F5"});
    ASSERT_TRUE(screen.shows(" Delete fault: #2? (Yes/No) <N> "));
    screen.type("y\r");
    ASSERT_TRUE(screen.shows("All faults are deleted."));
    screen.press({"Space"});
    EXPECT_EQ(screen.wait_for_exit(), 0);
    // A list without faults is not kept as an empty file.
    EXPECT_FALSE(has("northflt.bin"));
}

TEST_F(editor, ends_as_the_key_would_on_ctrl_c_once_its_work_is_saved) {
    write("northflt.txt", "title\r\nS1 2 3\r\n 4 5 6\r\n");
    terminal screen;
    screen.start("ferrow site north 1");
    // The import is stored before the editor waits for its first key, so Ctrl-C here may not undo
    // it.
    ASSERT_TRUE(screen.shows("# of faults: 1 "));
    expect_ctrl_c_to_end_normally(screen);
    EXPECT_EQ(stored().fault_count, 1);
    EXPECT_TRUE(has("northflt.bak"));

    screen.start("ferrow site north 2");
    ASSERT_TRUE(screen.shows("F5: Delete fault line"));
    screen.type(delete_it);
    ASSERT_TRUE(screen.shows("All faults are deleted."));
    expect_ctrl_c_to_end_normally(screen);
    EXPECT_FALSE(has("northflt.bin"));
}

} // namespace
} // namespace qor::test
