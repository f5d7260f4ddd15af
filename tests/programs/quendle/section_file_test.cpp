/*
 * Runs quendle on small section texts and checks the tree of groups, sections, profiles and points
 * that it stores in site.xsb. A text in site.xst is merged first, with a question for each group
 * whose name is known, and then the stored sections are cut through the surfaces asked for. Tests
 * of failures compare the files before and after, since a refused run must leave both the text and
 * the stored sections. Others break links inside site.xsb to see which damage ends a run, and the
 * last two call the record writers directly.
 */
#include "programs/quendle/section_file.h"
#include "terrain/data_files.h"
#include "tests/harness/terminal.h"
#include "tests/programs/quendle/stored_sections.h"

namespace qor::test {
namespace {

namespace layout = section_layout;

using testing::HasSubstr;

/// The ends of a section that crosses the whole site.
const std::string across = "\n1,12\n39,27\n";

class sections : public surface_test {
public:
    sections() { build_surface(square_grid(5)); }

    run_result quendle(std::vector<std::string> args = {"north"},
                       const run_options& options = {}) const {
        args.insert(args.begin(), "site");
        return run_program("quendle", args, options);
    }

    // The keys in `typed` answer the questions about known groups, in the order of the text. With
    // none left, a question ends the run with "No keyboard input."
    run_result merge(const std::string& text, const std::string& typed = "") const {
        write("site.xst", text);
        return quendle({"north"}, {.keys = typed});
    }

    // All three sections run along the same line, so they differ in name and place only.
    void merge_two_groups() const {
        ASSERT_TRUE(succeeded(
            merge("GROUP\na\none" + across + "two" + across + "GROUP\nb\nthree" + across)));
    }

    std::string tree() const { return outline(read("site.xsb")); }
    stored_section first_section() const {
        return read_groups(read("site.xsb")).at(0).sections.at(0);
    }

    // Works on the file as it is now, so several patches add up.
    void patch(int offset, const std::string& bytes) const {
        write("site.xsb", patched(read("site.xsb"), offset, bytes));
    }
};

TEST_F(sections, are_merged_into_a_new_file) {
    change_defaults([](project_defaults& d) { d.general.description = std::string(200, 'd'); });
    // The length is given because the text ends in a zero byte, which has to be written too: it
    // ends the description inside the longer field.
    write("north.tin",
          read("north.tin").replace(tin_layout::head::description, 7, std::string{"Meadow\0", 7}));
    const std::string long_name = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Mixes line ends, blanks, a tab, an exponent and the case of the word group, all of which are
    // accepted. The first line need not say group at all. Names come out in capitals and cut to 30
    // characters, so the long one ends in 0123.
    const run_result result = merge("anything\r\nroad\r\n" + long_name +
                                    "\r\n 1.5 , 2.5\r\n30,\t4e1 \r\ngroup\r\nempty\nGroup\nlast");
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(result.message, "");
    EXPECT_FALSE(has("site.xst"));
    EXPECT_EQ(tree(), "ROAD[ABCDEFGHIJKLMNOPQRSTUVWXYZ0123(north)] EMPTY[] LAST[]");

    using layout::header;
    const int first_group = header::at + header::size;
    // Of the 200 characters of the description 98 are kept, with a zero byte behind them. The name
    // is built with its length because it contains zero bytes.
    const std::string head = bytes_of(short{header::size}, short{0}, short{11}, short{10}) +
                             bytes_of(0, 0, first_group) + std::string{"\0site\0\0\0\0\0\0", 11} +
                             std::string(98, 'd') + '\0' + bytes_of(header::at);
    EXPECT_EQ(read("site.xsb").substr(header::at, header::size), head);
    // The first section record lies right behind the first group record, and its line is four
    // doubles, x and y of both ends.
    EXPECT_EQ(
        read("site.xsb").substr(first_group + layout::group::size + layout::section::line, 32),
        bytes_of(1.5, 2.5, 30.0, 40.0));
    EXPECT_EQ(first_section().profiles.at(0).description, "Meadow");
}

TEST_F(sections, can_follow_a_group_without_sections) {
    ASSERT_TRUE(succeeded(merge("GROUP\na\n")));
    ASSERT_TRUE(succeeded(merge("GROUP\nb\none" + across)));
    EXPECT_EQ(tree(), "A[] B[ONE(north)]");
}

TEST_F(sections, of_a_known_group_replace_it_or_get_another_name) {
    merge_two_groups();
    // Only a is known, so the one answer belongs to it: no to renaming means that the stored group
    // is replaced in its place. The new groups c and d go to the end.
    ASSERT_TRUE(succeeded(merge("GROUP\nc\nGROUP\na\nnew" + across + "GROUP\nd\n", "n\r")));
    EXPECT_EQ(tree(), "A[NEW(north)] B[THREE(north)] C[] D[]");

    // The first answer empties b. For a, Enter accepts the offered Yes, a second Enter gives an
    // empty name, and the blank clears the complaint; c is taken, another blank clears that, and e
    // is accepted.
    const run_result result = merge("GROUP\nb\nGROUP\na\nfour" + across, "n\r\r\r c\r e\r");
    ASSERT_TRUE(succeeded(result));
    EXPECT_THAT(result.err, HasSubstr("Invalid group name.\nGroup name <C> already exists."));
    EXPECT_EQ(tree(), "A[NEW(north)] B[] C[] D[] E[FOUR(north)]");

    // A name given in the dialog does not join the known ones: a later group of that name is new.
    ASSERT_TRUE(succeeded(merge("GROUP\nf\nGROUP\nf\nGROUP\ng\nfive" + across, "y\rg\r")));
    // The second f was asked about and became G through the dialog. The g of the text then raised
    // no question, so two groups now bear that name.
    EXPECT_EQ(tree(), "A[NEW(north)] B[] C[] D[] E[FOUR(north)] F[] G[] G[FIVE(north)]");
}

TEST_F(sections, are_replaced_and_renamed_in_a_terminal) {
    merge_two_groups();
    write("site.xst", "GROUP\na\nnew" + across + "GROUP\nb\nfour" + across);
    terminal screen;
    screen.start("quendle site north");
    ASSERT_TRUE(screen.shows("Group <A>, already exists."));
    ASSERT_TRUE(screen.shows("Do you want to rename the group (Yes/No): Yes"));
    EXPECT_THAT(screen.rows()[14], HasSubstr(" Scanning Cross section Input "));
    screen.type("no\r");
    ASSERT_TRUE(screen.shows("Group <B>, already exists."));
    // Enter alone takes the Yes that is already in the field and leads on to the new name.
    screen.press({"Enter"});
    ASSERT_TRUE(screen.shows("New group name:"));
    screen.type("a\r");
    ASSERT_TRUE(screen.shows("Group name <A> already exists."));
    // The complaint waits for a key. Typing the next name before it is gone would lose the first
    // letter to it.
    screen.press({"Space"});
    ASSERT_TRUE(screen.no_longer_shows("Press any key to continue."));
    screen.type("ditch\r");
    EXPECT_EQ(screen.wait_for_exit(), 0);
    EXPECT_EQ(tree(), "A[NEW(north)] B[THREE(north)] DITCH[FOUR(north)]");
}

TEST_F(sections, end_at_esc_in_a_terminal_as_they_were) {
    merge_two_groups();
    const std::string before = read("site.xsb");
    const std::string text = "GROUP\na\nnew" + across;
    write("site.xst", text);
    terminal screen;
    // Esc is pressed first at the question and then, in a second run, at the new name. The text
    // must survive the first round, or the second would have nothing to ask about.
    for (const bool at_the_name : {false, true}) {
        screen.start("quendle site north");
        ASSERT_TRUE(screen.shows("Do you want to rename the group (Yes/No): Yes"));
        if (at_the_name) {
            screen.press({"Enter"});
            ASSERT_TRUE(screen.shows("New group name:"));
        }
        screen.press({"Escape"});
        ASSERT_TRUE(screen.shows("User Abort"));
        screen.press({"Space"});
        EXPECT_EQ(screen.wait_for_exit(), 1);
        EXPECT_EQ(lines_of(read("err.log")), (std::vector<std::string>{"-1", "User Abort"}));
        EXPECT_EQ(read("site.xsb"), before);
        EXPECT_EQ(read("site.xst"), text);
    }
}

TEST_F(sections, stay_as_they_were_when_a_merge_fails) {
    const std::string text = "<\\qor\\p\\site\\site.xst>.";
    EXPECT_TRUE(failed_with(merge(""), "Error Reading Group : Line 1 of " + text));
    EXPECT_TRUE(has("site.xst"));
    EXPECT_FALSE(has("site.xsb"));

    merge_two_groups();
    const std::string before = read("site.xsb");
    // The merge above has removed its text, so one is written before the names are listed; every
    // case below leaves a text behind.
    write("site.xst", "");
    const std::vector<std::string> names = files();
    struct failure {
        std::string input;
        std::string keys;
        std::string complaint;
    };
    const std::string good = "GROUP\na\ngood" + across;
    // An end must be exactly two decimal numbers with a comma between them. A letter or a blank
    // inside a number, a hexadecimal number, a third value, a missing one and one that is far too
    // large are all refused.
    const failure cases[] = {
        {"GROUP\r\n", "", "Error Reading Group : Line 2 of " + text},
        {"road", "", "Error Reading Group : Line 2 of " + text},
        {good + "bad\n1 2\n3,4\n", "n\r", "Error reading endpoint 1: line 7 of " + text},
        {good + "bad\nx,2\n3,4\n", "n\r", "Error reading endpoint 1: line 7 of " + text},
        {good + "bad\n612l00.5,4057100\n3,4\n", "n\r",
         "Error reading endpoint 1: line 7 of " + text},
        {good + "bad\r\n612900,4057 900\r\n3,4\n", "n\r",
         "Error reading endpoint 1: line 7 of " + text},
        {good + "bad\n0x10,0x20\n3,4\n", "n\r", "Error reading endpoint 1: line 7 of " + text},
        {good + "bad\n1,2\n3,4,5\n", "n\r", "Error reading endpoint 2: line 8 of " + text},
        {good + "bad\n1,2\n3,\n", "n\r", "Error reading endpoint 2: line 8 of " + text},
        {good + "bad\n1,2\n3,1e300\n", "n\r", "Error reading endpoint 2: line 8 of " + text},
        {good + "bad\n1,2\n", "n\r", "Error reading endpoint 2"},
        {good + "GROUP\nb\n", "n\r", "No keyboard input."},
        // Neither answer is safe at Esc, nor is any name.
        {good, "\x1b", "User Abort"},
        {good, "y\r\x1b", "User Abort"},
        {good, "y\r\r \x1b", "User Abort"}};
    for (const auto& [input, keys, complaint] : cases) {
        SCOPED_TRACE(input);
        EXPECT_TRUE(failed_with(merge(input, keys), complaint));
        EXPECT_EQ(read("site.xst"), input);
        EXPECT_EQ(read("site.xsb"), before);
        EXPECT_EQ(files(), names);
    }
}

TEST_F(sections, are_cut_again_into_the_same_records) {
    merge_two_groups();
    const std::string first_cut = read("site.xsb");
    const std::vector<stored_station> full = first_section().profiles.at(0).points;
    ASSERT_TRUE(succeeded(quendle()));
    // With the same surface, a second cut gives the same file to the byte.
    EXPECT_EQ(read("site.xsb"), first_cut);

    // One flat triangle around the whole site leaves only the two ends of each section as points.
    build_surface({{-100, -100, 7}, {200, -100, 7}, {0, 200, 7}});
    ASSERT_TRUE(succeeded(quendle()));
    const std::vector<stored_station> shorter = first_section().profiles.at(0).points;
    ASSERT_EQ(shorter.size(), 2U);
    // The shorter profile is written over the first records of the old one, so the file does not
    // grow.
    EXPECT_EQ(shorter[1].offset, full[1].offset);
    EXPECT_EQ(shorter[1].elevation, 7);
    EXPECT_EQ(read("site.xsb").size(), first_cut.size());

    build_surface(square_grid(5));
    ASSERT_TRUE(succeeded(quendle()));
    const std::vector<stored_station> longer = first_section().profiles.at(0).points;
    ASSERT_EQ(longer.size(), full.size());
    // The longer profile starts in those same records again.
    EXPECT_EQ(longer[1].offset, full[1].offset);
    EXPECT_EQ(longer.back().elevation, full.back().elevation);
}

TEST_F(sections, lose_their_profile_where_they_no_longer_meet_the_surface) {
    merge_two_groups();
    // The profile record stays with its section and only loses its points.
    const auto expect_empty_profiles = [&] {
        for (const stored_group& group : read_groups(read("site.xsb")))
            for (const stored_section& section : group.sections) {
                ASSERT_EQ(section.profiles.size(), 1U);
                EXPECT_TRUE(section.profiles[0].points.empty()) << section.name;
            }
    };
    // Beyond the extents of the surface, and within them beside its ground.
    build_surface(moved(square_grid(3), {500, 500}));
    const run_result result = quendle();
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(result.err, HasSubstr("Beginning of Section out of Bounds"));
    expect_empty_profiles();

    // Cutting through the old ground in between gives the profiles points again, so that the
    // second surface has something to take away.
    build_surface(square_grid(5));
    ASSERT_TRUE(succeeded(quendle()));
    // The extents run from 0 to 200 both ways, but the ground begins at x + y = 200, and the
    // section ends at 39 + 27 = 66.
    build_surface({{0, 200, 1}, {200, 0, 1}, {200, 200, 1}});
    ASSERT_TRUE(succeeded(quendle()));
    expect_empty_profiles();
}

TEST_F(sections, have_one_profile_of_a_surface_whatever_the_case_of_its_name) {
    merge_two_groups();
    build_surface({{-100, -100, 7}, {200, -100, 7}, {0, 200, 7}});
    ASSERT_TRUE(succeeded(quendle({"NORTH"})));
    ASSERT_TRUE(succeeded(quendle({"North"})));
    // Each section keeps the one profile, under the name it was first given.
    EXPECT_EQ(tree(), "A[ONE(north) TWO(north)] B[THREE(north)]");
    const stored_section section = first_section();
    // The new elevation shows that the later runs did find the profile and cut it again.
    for (const stored_station& point : section.profiles.at(0).points)
        EXPECT_EQ(point.elevation, 7);
}

TEST_F(sections, get_one_record_for_each_surface_of_the_list) {
    build_surface(roughened(square_grid(5)), "south");
    build_surface(scattered(30, 40), "west");
    write("site.xst", "GROUP\na\none" + across);
    EXPECT_TRUE(failed_with(quendle({"/M"}), "surfaces.txt>, for reading."));
    write("surfaces.txt", "");
    EXPECT_TRUE(failed_with(quendle({"/M"}), "No surfaces passed to section generator."));
    // With /G the surface named in the command is cut too, here as the only one, since the list is
    // still empty. Without /G a name beside /M is not used, as in the last run of this test.
    ASSERT_TRUE(succeeded(quendle({"south", "/M", "/G"})));
    EXPECT_EQ(tree(), "A[ONE(south)]");

    // A surface missing from the list is found before anything is taken in or cut.
    write("surfaces.txt", "west\r\nsouth\n\nwest\neast\nnorth");
    write("site.xst", "GROUP\nb\ntwo" + across);
    const std::string before = read("site.xsb");
    const std::vector<std::string> names = files();
    EXPECT_TRUE(
        failed_with(quendle({"/M"}), "No dtm files found for project: site, surface: east"));
    EXPECT_EQ(read("site.xsb"), before);
    EXPECT_EQ(files(), names);
    write("surfaces.txt", "west\r\nsouth\nnorth");
    ASSERT_TRUE(succeeded(quendle({"unused", "/M"}, little_memory)));
    // A had south already, so west and north follow it there, while B has the order of the list.
    EXPECT_EQ(tree(), "A[ONE(south west north)] B[TWO(west south north)]");
}

TEST_F(sections, keep_the_whole_name_of_each_surface_or_refuse_it_first) {
    const std::string longest(30, 's');
    // With the last digit these names have 33 characters and differ only in the final one.
    const std::string march = "existing_ground_survey_march_202";
    build_surface(roughened(square_grid(5)), longest);
    build_surface(square_grid(5), march + "4");
    build_surface(scattered(30, 40), march + "5");
    write("site.xst", "GROUP\na\none" + across);
    write("surfaces.txt", longest + "\nnorth\n");
    ASSERT_TRUE(succeeded(quendle({"/M"})));
    EXPECT_EQ(tree(), "A[ONE(" + longest + " north)]");

    // Two names alike in their first 30 characters would share one profile.
    write("site.xst", "GROUP\nb\ntwo" + across);
    const std::string before = read("site.xsb");
    const std::vector<std::string> names = files();
    struct refusal {
        std::string list;
        std::vector<std::string> args;
        std::string name;
    };
    // Surfaces of the march names do exist, so it is the length that is refused. The length also
    // comes before the search for files: the third list has a missing surface and the last name
    // was never built, yet neither is reported as not found.
    const refusal cases[] = {
        {"north\n", {march + "4"}, march + "4"},
        {"north\n" + march + "5\n", {"/M"}, march + "5"},
        {march + "4\r\nmissing\n", {"/M"}, march + "4"},
        {"north\n" + longest + "s\n", {"north", "/M", "/G"}, longest + "s"},
    };
    for (const auto& [list, args, name] : cases) {
        write("surfaces.txt", list);
        EXPECT_TRUE(
            failed_with(quendle(args), "Surface name <" + name + "> is longer than 30 characters."))
            << list;
        EXPECT_EQ(read("site.xsb"), before);
        EXPECT_EQ(files(), names);
    }
}

TEST_F(sections, need_a_file_with_a_head) {
    EXPECT_TRUE(failed_with(quendle({}), "No dtm files found for project: site, surface: "));
    // Without a text to merge there is nothing to make the file from, so it has to exist.
    EXPECT_TRUE(failed_with(quendle(), "Unable to open binary cross section file <"));
    merge_two_groups();
    write("site.xsb", read("site.xsb").substr(0, 100));
    EXPECT_TRUE(failed_with(quendle(), "Unable to read file header."));
    write("site.xsb", "short");
    EXPECT_TRUE(failed_with(quendle(), "Unable to initialize file <"));
    EXPECT_EQ(read("site.xsb"), "short");
}

TEST_F(sections, in_a_chain_that_runs_in_a_circle_end_the_run) {
    merge_two_groups();
    const std::string sound = read("site.xsb");
    const stored_section section = first_section();
    const stored_profile& profile = section.profiles.at(0);

    const int first_group = layout::header::at + layout::header::size;
    // One loop for each kind of chain. The first three records point at themselves, and the fourth
    // point leads back to the second.
    const std::pair<int, int> loops[] = {
        {first_group + layout::group::next, first_group},
        {section.offset + layout::section::next, section.offset},
        {profile.offset + layout::profile::next, profile.offset},
        {profile.points[3].offset + layout::point::next, profile.points[1].offset}};
    for (const auto& [link, target] : loops) {
        // Each loop is tried alone, in an otherwise sound file.
        write("site.xsb", sound);
        patch(link, bytes_of(target));
        const std::string damaged = read("site.xsb");
        EXPECT_TRUE(failed_with(quendle(), "Endless chain of records")) << link;
        EXPECT_EQ(read("site.xsb"), damaged);
    }
}

TEST_F(sections, behind_a_link_that_leads_nowhere_are_passed_over) {
    merge_two_groups();
    build_surface(square_grid(5), "south");
    const std::string sound = read("site.xsb");
    const std::vector<stored_group> groups = read_groups(sound);
    const stored_section& one = groups[0].sections[0];
    const stored_section& two = groups[0].sections[1];

    // Three bad links: past the end of the file, before its start, and to a record of another
    // kind. The first hides the section two from the run that follows.
    patch(one.offset + layout::section::next, bytes_of(1 << 30));
    patch(groups[1].offset + layout::group::next, bytes_of(-4));
    patch(one.profiles[0].offset + layout::profile::next, bytes_of(two.offset));
    const run_result result = quendle({"south"});
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(result.err, HasSubstr("Error reading surface."));
    // Cutting can stop at a bad link, but a new group has to be hung on the end of the chain,
    // which cannot be reached.
    EXPECT_TRUE(failed_with(merge("GROUP\nc\n"), "Unable to read group."));

    patch(one.offset + layout::section::next, bytes_of(two.offset));
    patch(groups[1].offset + layout::group::next, bytes_of(0));
    // With the links mended, two is back without south, as the run never came to it. The bad link
    // behind the profile of one has given way to the new profile.
    EXPECT_EQ(tree(), "A[ONE(north south) TWO(north)] B[THREE(north south)]");

    // The failed merge has left its text, which would be merged first and raise questions of its
    // own.
    std::filesystem::remove(file("site.xst"));
    // Damage inside a point record, unlike the links above, ends the run.
    patch(one.profiles[0].points[2].offset + layout::point::own_position, bytes_of(0));
    EXPECT_TRUE(failed_with(quendle(), "Error reading section point.  Possible file corruption."));
}

TEST_F(sections, and_groups_can_be_linked_one_by_one) {
    section_file stored{get_fname("site", ".xsb")};
    for (const char* name : {"A", "B"}) {
        xs_group_head group;
        xs_section_head section;
        group.name = name;
        section.name = name;
        link_group_head(stored, group);
        // Starts a new chain, so that the sections of B hang on B and not behind those of A.
        stored.current.section = 0;
        link_section_head(stored, section);
        // Linking the same head twice makes two records.
        link_section_head(stored, section);
    }
    // The outline is read from the file by name while `stored` is still open, so this has to come
    // first.
    stored.keep("not kept");
    EXPECT_EQ(tree(), "A[A() A()] B[B() B()]");
}

TEST_F(sections, raw_values_are_written_without_a_frame) {
    binary_file raw{get_fname("raw", ".bin"), file_mode::create};
    w_name(raw, "abc");
    // A name is its length in two bytes and then its characters, five bytes here.
    EXPECT_EQ(w_ghead(raw, 1, -2, 3), 5);
    // Both calls return the position at which they began to write: 5 behind the name, then 5 + 4 +
    // 4 + 2 = 15 behind the group head.
    EXPECT_EQ(w_shead(raw, 4), 15);
    ASSERT_TRUE(raw.close());
    EXPECT_EQ(read("raw.bin"), bytes_of(short{3}) + "abc" + bytes_of(1, -2, short{3}, short{4}));
}

} // namespace
} // namespace qor::test
