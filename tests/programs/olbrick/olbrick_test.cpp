/*
 * Runs olbrick, which finds the data files of an older release on the drives, asks whether to
 * convert them and builds one project folder for each name. The first fixture covers the
 * questions, the copying of text files and what happens when a run is repeated after a failure.
 * The second covers surfaces, a .tin and a .pnt that belong together: they are aged from a current
 * surface, converted from the old disk or in place, and compared byte for byte with where they
 * came from. Many tests run the program twice, because whatever a failed or killed run leaves must
 * still let the next run finish. Drives are folders here, reached through drive().
 */
#include "platform/clock.h"
#include "tests/harness/child_process.h"
#include "tests/harness/drawing.h"
#include "tests/harness/keys.h"
#include "tests/harness/old_surface.h"
#include "tests/harness/sites.h"
#include "tests/harness/terminal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qor::test {
namespace {

namespace fs = std::filesystem;
using namespace tin_layout;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> names_in(const fs::path& folder) {
    // The set puts the names in byte order, capitals before small letters, as a directory is
    // listed in no particular order. The expected lists below depend on this.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator{folder})
        names.insert(entry.path().filename());
    return {names.begin(), names.end()};
}

void put_old_file(const fs::path& drive, std::string_view name, std::string_view bytes) {
    fs::create_directories(drive / "YARV/DATA");
    write_file(drive / "YARV/DATA" / name, bytes);
}

/// A machine that has no data tree yet.
class olbrick : public scratch_test {
protected:
    // The text holds the old name, so a copy shows which file it was made from.
    void put_old(std::string_view name, char letter = 'd') const {
        put_old_file(drive(letter), name, "text of " + std::string{name});
    }
    fs::path projects() const { return drive('c') / "qor/p"; }
    run_result answer(const std::string& keys) const {
        return run_program("olbrick", {}, {.keys = keys});
    }
};

TEST_F(olbrick, builds_the_data_tree_and_copies_each_project_once) {
    // Five files make up NORTH, which must still be listed once. The last three names yield no
    // project: they leave six letters, nothing, and "..", which would lead out of the folder.
    for (const char* name :
         {"NORTHPNT.TXT", "northflt.txt", "NORTHBRK.TXT", "NORTHSCT.DTA", "NORTHGCF.PGN",
          "a&bbrk.txt", "XYPNT.TXT", "ZFLT.TXT", "SIXSIXPNT.TXT", "PNT.TXT", "..PNT.TXT"})
        put_old(name);
    // Not even the folder of the drive is there, so the program has to make each level of the tree
    // itself.
    fs::remove_all(drive('c'));

    // The first answer agrees to the conversion. After "no" the question about the directory comes
    // a second time, and "Yes" then lets it be created.
    const run_result result = answer("y\nno\nYes\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "\nOld DTM Data Files Found on Drive d:"
                          "\nDo You Want to Convert Them to be Release 10.3 Files? "
                          "\nDirectory <\\qor> does not exist. Create?"
                          "\nDirectory <\\qor> does not exist. Create?"
                          "\nProject: XY\n\tCopying random point file."
                          "\nProject: NORTH\n\tCopying random point file."
                          "\n\tCopying user defined fault file.\n\tCopying breakline file."
                          "\n\tCopying cross section definition file."
                          "\n\tCopying volume subsite definitions."
                          "\nProject: Z\n\tCopying user defined fault file."
                          "\nProject: a&b\n\tCopying breakline file.\n");
    EXPECT_THAT(names_in(drive('c') / "qor"), ElementsAre("p"));
    EXPECT_THAT(names_in(projects()), ElementsAre("NORTH", "XY", "Z", "a&b", "qor.dft"));
    // Copies take the spelling of the project and a lower-case ending, whatever the case of the
    // old name. The cross sections are the exception, as NORTHSCT.DTA becomes NORTH.xst.
    EXPECT_THAT(names_in(projects() / "NORTH"),
                ElementsAre("NORTH.dft", "NORTH.xst", "NORTHbrk.txt", "NORTHflt.txt",
                            "NORTHgcf.pgn", "NORTHpnt.txt"));
    EXPECT_EQ(read_file(projects() / "NORTH/NORTH.xst"), "text of NORTHSCT.DTA");
    EXPECT_EQ(read_file(projects() / "NORTH/NORTHflt.txt"), "text of northflt.txt");
    EXPECT_EQ(read_file(projects() / "a&b/a&bbrk.txt"), "text of a&bbrk.txt");
}

TEST_F(olbrick, asks_for_each_drive_and_takes_silence_for_no) {
    put_old("APNT.TXT", 'a');
    put_old("CPNT.TXT", 'c');
    put_old("ZPNT.TXT", 'z');
    // The input ends at a different question each time, and each time nothing may be created.
    for (const char* keys : {"", "y\n", "y\nn\n"}) {
        EXPECT_EQ(answer(keys).exit_code, 0);
        EXPECT_FALSE(fs::exists(drive('c') / "qor"));
    }
    // Drive a is not offered: "n" answers for drive c, the first "y" for drive z and the second
    // for creating the directory. Were drive a asked about, the project C would appear instead of
    // Z.
    EXPECT_EQ(answer("n\ny\ny\n").exit_code, 0);
    EXPECT_THAT(names_in(projects()), ElementsAre("Z", "qor.dft"));
}

TEST_F(olbrick, keeps_what_a_project_has_already) {
    for (const char* name : {"APNT.TXT", "ASCT.DTA", "AGCF.PGN"})
        put_old(name);
    // The folder is in lower case and the old files are in capitals, yet they count as the same
    // project.
    fs::create_directories(projects() / "a");
    for (const char* name : {"abrk.txt", "a.xst", "agcf.pgn"})
        write_file(projects() / "a" / name, "newer");

    EXPECT_THAT(answer("y\n").out,
                HasSubstr("\n\tWARNING! Data files exist in \\qor\\p\\A. Files not converted."));
    // One differing file keeps out all the old ones, so APNT.TXT is not copied although nothing
    // stands in its way. The defaults file is still added.
    ASSERT_THAT(names_in(projects() / "a"), ElementsAre("A.dft", "a.xst", "abrk.txt", "agcf.pgn"));
    for (const char* name : {"a.xst", "abrk.txt", "agcf.pgn"})
        EXPECT_EQ(read_file(projects() / "a" / name), "newer");
}

TEST_F(olbrick, finishes_what_a_run_cut_short_began) {
    for (const char* name : {"APNT.TXT", "AFLT.TXT", "ABRK.TXT", "ASCT.DTA"})
        put_old(name);
    put_old("BPNT.TXT");
    ASSERT_EQ(answer("y\ny\n").exit_code, 0);
    const fs::path a = projects() / "A";
    const fs::path b = projects() / "B";
    const std::string first_defaults = read_file(b / "B.dft");
    tin_block changed;
    ASSERT_TRUE(get_defaults(changed, "B"));
    // B gets a setting of its own, which shows later whether a second run writes over a defaults
    // file that exists.
    changed.vertical_scale = 4;
    ASSERT_TRUE(set_defaults(changed, "B"));
    const std::string own_defaults = read_file(b / "B.dft");
    ASSERT_NE(own_defaults, first_defaults);

    // What a run leaves that is killed between its copies, or before a defaults file is written.
    for (const char* name : {"A.dft", "Aflt.txt", "Abrk.txt", "A.xst", "Bpnt.txt"})
        fs::remove(a / name);
    // These stand for copies that were broken off under their temporary names, one of them still
    // empty. None of them may be taken for a finished file or be left behind.
    write_file(a / "A.dft$new", "");
    write_file(a / "Aflt.txt$new", "text of");
    write_file(a / "A.xst$new", "text");
    const run_result result = answer("y\n");
    EXPECT_EQ(result.exit_code, 0);
    // Apnt.txt is there already but equals the old file, so it counts as the work of the earlier
    // run and does not set off the warning.
    EXPECT_THAT(result.out, Not(HasSubstr("WARNING")));
    EXPECT_THAT(result.out, HasSubstr("\nProject: A\n\tCopying user defined fault file."
                                      "\n\tCopying breakline file."
                                      "\n\tCopying cross section definition file.\n"));
    EXPECT_THAT(names_in(a), ElementsAre("A.dft", "A.xst", "Abrk.txt", "Aflt.txt", "Apnt.txt"));
    for (const auto& [name, old] : {std::pair{"Apnt.txt", "APNT.TXT"},
                                    {"Aflt.txt", "AFLT.TXT"},
                                    {"Abrk.txt", "ABRK.TXT"},
                                    {"A.xst", "ASCT.DTA"}})
        EXPECT_EQ(read_file(a / name), "text of " + std::string{old});
    EXPECT_EQ(read_file(b / "B.dft"), own_defaults);
    EXPECT_EQ(read_file(b / "Bpnt.txt"), "text of BPNT.TXT");
    tin_block fresh;
    ASSERT_TRUE(get_defaults(fresh, "A"));
    // The missing defaults file was made afresh, with the scale of 1 and not the 4 that belongs to
    // B.
    EXPECT_EQ(fresh.vertical_scale, 1);

    // A text that is not what the old disk holds is the surveyor's, and so are the others then.
    fs::remove(a / "Abrk.txt");
    write_file(a / "Aflt.txt", "text of AFLT.TXT, edited");
    write_file(a / "Abrk.txt$new", "text of");
    EXPECT_THAT(answer("y\n").out,
                HasSubstr("\nProject: A\n\tWARNING! Data files exist in \\qor\\p\\A. "
                          "Files not converted.\n"));
    // The missing breakline file is not copied this time, but its unfinished temporary file is
    // cleared away all the same.
    EXPECT_THAT(names_in(a), ElementsAre("A.dft", "A.xst", "Aflt.txt", "Apnt.txt"));
    EXPECT_EQ(read_file(a / "Aflt.txt"), "text of AFLT.TXT, edited");
}

TEST_F(olbrick, reports_directories_that_it_cannot_create) {
    put_old("APNT.TXT");
    put_old("BPNT.TXT");
    // The order matters: each obstacle is one level below the one before, and can be written only
    // after that one has been turned into a directory. The last stops just project A, and the run
    // goes on with B.
    const std::pair<fs::path, const char*> obstacles[] = {
        {drive('c') / "qor", "\nUnable to create directory.\nDirectory <"},
        {projects(), "\nUnable to create directory <\\qor\\p>.\nDTM files NOT converted."},
        {projects() / "A", "\nUnable to create directory <\\qor\\p\\A>.\nProject: B"},
    };
    for (const auto& [path, text] : obstacles) {
        write_file(path, "a file");
        const run_result result = answer("y\ny\n");
        EXPECT_THAT(result.out, HasSubstr(text));
        EXPECT_EQ(result.exit_code, 1);
        fs::remove(path);
        // Gives the next obstacle a directory to lie in.
        fs::create_directory(path);
    }
}

TEST_F(olbrick, makes_good_a_failed_copy_in_the_next_run) {
    put_old("APNT.TXT");
    put_old_file(drive('d'), "AFLT.TXT", std::string(50000, 'x'));
    // The variable moves the data tree to another drive, so the results are looked for below
    // d:\dtm and not on drive c.
    const run_options elsewhere{.keys = "y\ny\n", .environment = {{"QORDTA", "d:\\dtm"}}};
    run_options full_disk = elsewhere;
    full_disk.largest_file = 20000;

    const run_result result = run_program("olbrick", {}, full_disk);
    EXPECT_THAT(result.out, HasSubstr("Error. Unable to copy <d:\\yarv\\data\\Aflt.txt>"));
    EXPECT_EQ(result.exit_code, 1);
    // The small point file would fit under the limit of 20000 bytes, but it is not kept without
    // the fault file of 50000. So the next run finds no half-filled project and copies both.
    EXPECT_THAT(names_in(drive('d') / "dtm/p/A"), ElementsAre("A.dft"));

    EXPECT_EQ(run_program("olbrick", {}, elsewhere).exit_code, 0);
    EXPECT_THAT(names_in(drive('d') / "dtm/p/A"), ElementsAre("A.dft", "Aflt.txt", "Apnt.txt"));
}

TEST_F(olbrick, talks_on_the_console) {
    put_old("APNT.TXT");
    terminal user;
    user.start("olbrick");
    ASSERT_TRUE(user.shows("Release 10.3 Files?"));
    user.press({"y", "Enter"});
    ASSERT_TRUE(user.shows("does not exist. Create?"));
    user.press({"y", "Enter"});
    EXPECT_EQ(user.wait_for_exit(), 0);
    // The program writes a tab, which the terminal shows as eight columns.
    EXPECT_THAT(user.rows(), testing::Contains("        Copying random point file."));
}

/// The project "site" is there, and the old disk has a project of that name too.
class old_surfaces : public surface_test {
protected:
    void SetUp() override {
        // The surface is built only for its bytes, which serve as the expected result in most
        // tests. Its files are then removed, so that the project starts out with nothing but its
        // defaults.
        build_surface(moved(roughened(scattered(300)), map_origin));
        current = {read("north.tin"), read("north.pnt")};
        for (const std::string& name : files())
            if (name != "site.dft") fs::remove(file(name));
        put_old_file(drive('d'), "SITEPNT.TXT", "1 2 3");
    }

    void put_old(const surface_bytes& surface, const std::string& name = "SITE") const {
        put_old_file(drive('d'), name + "PNT.TXT", "1 2 3");
        put_old_file(drive('d'), name + ".TIN", surface.tin);
        put_old_file(drive('d'), name + ".PNT", surface.pnt);
    }
    void put_in_place(const surface_bytes& surface) const {
        write("SITE.tin", surface.tin);
        write("SITE.pnt", surface.pnt);
    }
    surface_bytes stored(std::string_view tin = "SITE.tin",
                         std::string_view pnt = "SITE.pnt") const {
        return {read(tin), read(pnt)};
    }
    // Needed between rounds, since a surface that is in place is not replaced from the old disk.
    void remove_stored() const {
        fs::remove(file("SITE.tin"));
        fs::remove(file("SITE.pnt"));
    }
    run_result convert(std::optional<long> largest_file = {}) const {
        return run_program("olbrick", {}, {.keys = "y\n", .largest_file = largest_file});
    }

    /// Neither from the old disk nor in place does the surface convert, and nothing is lost.
    void expect_refusal(const surface_bytes& surface, std::string_view text,
                        std::optional<long> largest_file = {}) const {
        put_old(surface);
        const run_result copied = convert(largest_file);
        // The text file is copied even though the surface beside it is refused.
        EXPECT_THAT(files(), ElementsAre("SITEpnt.txt", "site.dft"));

        // The files on the old disk stay where they are, so this also shows that they do not
        // replace a surface in place that fails to convert.
        put_in_place(surface);
        const run_result in_place = convert(largest_file);
        EXPECT_THAT(files(), ElementsAre("SITE.pnt", "SITE.tin", "SITEpnt.txt", "site.dft"));
        EXPECT_TRUE(stored() == surface);
        remove_stored();

        for (const run_result& result : {copied, in_place}) {
            EXPECT_THAT(result.out, HasSubstr(std::string{text}));
            EXPECT_THAT(result.out, HasSubstr("\nError Converting Old DTM Files."));
            EXPECT_EQ(result.exit_code, 1);
        }
    }

    surface_bytes current;
};

TEST_F(old_surfaces, come_back_to_the_byte_from_release_11) {
    // A free slot, whose links lead nowhere, and a Ctrl-Z behind the last record.
    const std::string free_slot = bytes_of(std::int16_t{-2}, std::int16_t{-1}, std::int16_t{9999});
    const std::string widened_slot = bytes_of(-2, -1, 9999) + std::string(19, '\0');
    // All three numbers must be read as the layout of release 11.
    for (const double version : {11.0, 0.0, 11.05}) {
        surface_bytes old = aged(current, version);
        old.tin += free_slot + bytes_of(-77, 5, 0) + std::string(7, '\0') + "\x1a";
        put_old(old);
        EXPECT_THAT(convert().out, HasSubstr("\n\tCopying TIN files.\n\tConverting old TIN files."
                                             "\n\tTIN Conversion Complete.\n"));
        EXPECT_TRUE((stored() == surface_bytes{current.tin + widened_slot, current.pnt}))
            << version;
        remove_stored();
    }
}

TEST_F(old_surfaces, may_be_empty) {
    // A header alone, with a point count of 0 and an empty .pnt, is a whole surface. A header that
    // is one byte short is refused further down.
    const surface_bytes empty =
        patched({current.tin.substr(0, head::size), ""}, head::point_count, bytes_of(0));
    put_old(aged(empty, 11.0));
    EXPECT_EQ(convert().exit_code, 0);
    EXPECT_TRUE(stored() == empty);
}

TEST_F(old_surfaces, get_a_surface_record_from_release_10) {
    put_old(aged(current, 10.2));
    const std::int32_t before = clock_seconds();
    ASSERT_EQ(convert().exit_code, 0);

    // The time cannot be known beforehand, so it is read from the result, checked against the
    // clock on both sides of the run, and then used to build the record that is expected.
    const auto created = number_at<std::int32_t>(read("SITE.tin"), head::create_time);
    EXPECT_GE(created, before);
    EXPECT_LE(created, clock_seconds());
    // The name has 26 characters and is filled up with zeros to 31. The time appears twice, once
    // for the creation and once more right behind it.
    const std::string record = "Converted Release DTM File" + std::string(5, '\0') +
                               bytes_of(created, created, 0.0, 0, 0, 0) +
                               bytes_of(1e20, 1e20, -1e20, -1e20, 308) + std::string(28, '\0');
    // Apart from this record the surface must equal the current one to the byte.
    EXPECT_TRUE(stored() == patched(current, head::surface, record));
}

TEST_F(old_surfaces, of_both_releases_are_sound_and_can_be_drawn) {
    put_old(aged(current, 10.1), "TEN");
    put_old(aged(current, 11.0), "ELEV");
    ASSERT_EQ(convert().exit_code, 0);

    // The folders are in capitals while brovan is given the names in small letters, and its
    // drawing is named as they were typed.
    for (const auto& [name, typed] : {std::pair{"TEN", "ten"}, {"ELEV", "elev"}}) {
        const fs::path base = drive('c') / "qor/p" / name / name;
        const disk_tin tin = read_tin(base);
        EXPECT_TRUE(is_sound(tin)) << name;

        tin_block view;
        ASSERT_TRUE(get_defaults(view, name));
        view.entity_type = view_entity::faces_3d;
        view.range_count = 1;
        ASSERT_TRUE(set_defaults(view, name));
        const run_result viewed =
            run_program("brovan", {typed, typed}, {.keys = keys::ctrl_d + keys::ctrl_d});
        ASSERT_EQ(viewed.exit_code, 0) << viewed;
        const drawing items = read_drawing(base.parent_path() / (std::string{typed} + "msh.dxb"));
        // One face is drawn for each inside triangle. The outline has at least three sides, hence
        // more than 2 items on the border layer.
        EXPECT_EQ(std::ranges::count(items, "TIN-VIEW", &drawing_item::layer),
                  std::ssize(inside_shapes(tin)));
        EXPECT_GT(std::ranges::count(items, "TIN-BDR", &drawing_item::layer), 2);
    }
}

TEST_F(old_surfaces, that_are_current_are_only_copied) {
    put_old(current);
    EXPECT_THAT(convert().out, Not(HasSubstr("Complete")));
    EXPECT_TRUE(stored() == current);
}

TEST_F(old_surfaces, convert_in_place_and_keep_their_old_files_through_a_second_run) {
    const surface_bytes old = aged(current, 11.0);
    put_in_place(old);
    // This file has to give way to the surface that is set aside now.
    write("SITE.old", "older still");
    // The old disk holds another release of the surface, so a copy from there would be told apart
    // by what ends up in SITE.old.
    put_old(aged(current, 10.0));
    // The second pass finds a surface that is already converted. Setting that aside too would
    // destroy the only copy of the old one.
    for (int pass = 0; pass < 2; ++pass) {
        const run_result result = convert();
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_THAT(result.out, HasSubstr("\n\tWARNING! TIN files already exist in \\qor\\p\\SITE. "
                                          "File not converted."));
        EXPECT_TRUE(stored() == current);
        EXPECT_TRUE(stored("SITE.old", "SITEpnt.old") == old);
    }
}

TEST_F(old_surfaces, stay_in_place_when_they_cannot_be_set_aside) {
    const surface_bytes old = aged(current, 11.0);
    put_in_place(old);
    // A directory under the name of the second backup lets the first be set aside and the second
    // fail, if the program does not check beforehand.
    fs::create_directory(file("SITEpnt.old"));
    EXPECT_THAT(
        convert().out,
        HasSubstr("\n\tError. Unable to put the copy <\\qor\\p\\SITE\\SITEpnt.old> in place"));
    EXPECT_TRUE(stored() == old);
}

/// The disk is full by the time the converted .tin is to be kept, so that waiting for it fails:
/// from the old disk and in place, the project is as it was.
TEST_F(old_surfaces, go_in_place_with_both_files_or_neither) {
    const surface_bytes old = aged(current, 11.0);
    // The leak check of the address sanitizer does not work under a tracer and would fail the run
    // by itself. Other options that were set are kept, and the test for null is needed because the
    // variable may not exist.
    std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    const run_options no_leak_check_under_a_tracer{
        .keys = "y\n", .environment = {{"ASAN_OPTIONS", sanitizer + ":detect_leaks=0"}}};
    // The tracer makes fsync fail for the new .tin alone, as if the disk were full. Its own output
    // goes to /dev/null, so that only the output of olbrick is compared.
    const auto convert_on_a_full_disk = [&] {
        return run_child({"strace", "-f", "-qq", "-o", "/dev/null", "-P",
                          project_folder() / "SITE.tin$new", "-e", "trace=fsync", "-e",
                          "inject=fsync:error=ENOSPC", program_path("olbrick")},
                         no_leak_check_under_a_tracer);
    };
    for (const bool in_place : {false, true}) {
        SCOPED_TRACE(in_place);
        if (in_place) put_in_place(old);
        if (!in_place) put_old(old);
        const std::vector<std::string> before = files();

        const run_result result = convert_on_a_full_disk();
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_THAT(result.out,
                    HasSubstr("\n\tError. Unable to put the new <\\qor\\p\\SITE\\SITE.tin> in "
                              "place\nError Converting Old DTM Files."));
        // The run may add files, such as the text file of the project, but may not take one away.
        EXPECT_THAT(files(), testing::IsSupersetOf(before));
        EXPECT_FALSE(has("SITE.tin$new") || has("SITE.pnt$new"));
        if (in_place) {
            EXPECT_TRUE(stored() == old);
        } else {
            EXPECT_FALSE(has("SITE.tin") || has("SITE.pnt"));
        }
    }
}

/// Killed at each of its renames in turn, a conversion in place leaves the old surface or the new
/// one: the next program that opens it, and the next run, find it whole.
TEST_F(old_surfaces, convert_in_place_whole_wherever_the_run_is_killed) {
    // Set before the runs below, in which brovan gets no keys.
    change_defaults([](project_defaults& d) { d.general.interactive = false; });
    for (const point3& origin : {point3{}, map_origin}) {
        SCOPED_TRACE(origin.x);
        build_surface(moved(roughened(scattered(200)), origin), "SITE");
        // This is read before the old files take its place, as it is what each conversion has to
        // arrive at.
        const surface_bytes converted = stored();
        const surface_bytes old = aged(converted, 11.0);
        const auto start_again = [&] {
            for (const std::string& name : files())
                if (name != "site.dft") fs::remove(file(name));
            put_in_place(old);
        };

        // Starts from the old files each time, so that the kill always meets the same sequence of
        // renames. The result is false once the run has fewer renames than the number given, which
        // ends the loop below.
        const auto kill_at = [&](int rename) {
            start_again();
            return run_program("olbrick", {}, {.keys = "y\n", .killed_at_rename = rename}).killed;
        };
        int kills = 0;
        for (int rename = 1; kill_at(rename); ++rename) {
            SCOPED_TRACE(rename);
            ++kills;
            // The next run of olbrick is the first to open what was left, and then brovan is.
            EXPECT_EQ(convert().exit_code, 0);
            EXPECT_TRUE(stored() == converted);

            // The run above has repaired the damage, so the same kill is repeated to let brovan
            // meet it first.
            ASSERT_TRUE(kill_at(rename));
            const run_result viewed = run_program("brovan", {"site", "SITE"});
            // Looked at after brovan has run: either the new surface is whole in place and opens,
            // or the old one is and gets refused for its release. A mixture of the two matches
            // neither side.
            if (stored() == converted)
                EXPECT_TRUE(succeeded(viewed));
            else
                EXPECT_TRUE(failed_with(viewed, "Incompatible TIN file. Please convert."));
            EXPECT_TRUE(stored() == converted || stored() == old);
            EXPECT_EQ(convert().exit_code, 0);
            EXPECT_TRUE(stored() == converted);
            EXPECT_TRUE(stored("SITE.old", "SITEpnt.old") == old);
        }
        // The run that was not killed.
        EXPECT_TRUE(stored() == converted);
        // Without this the loop could end at once and prove nothing.
        EXPECT_GE(kills, 3);
        // Clears the files that were set aside, so that they cannot pass for those of the next
        // origin.
        start_again();
    }
}

TEST_F(old_surfaces, that_cannot_be_converted_leave_no_new_files) {
    const surface_bytes old = aged(current, 11.0);
    const std::string bad_header = "\n\tError. Reading DTM header in file <";
    const std::string damaged = "\n\tError. Damaged or incomplete DTM file <";
    // The cases go from the front of the files to the back: the release number, the header cut at
    // two places, records cut short in either file, and links. The last two links lead between two
    // records and to a place one record before the first.
    const std::pair<surface_bytes, std::string> cases[] = {
        {aged(current, 9.5), "\n\tError. Unable to convert Pre-Release 10 DTM File."},
        {aged(current, std::numeric_limits<double>::quiet_NaN()), bad_header},
        {{std::string(500, 'x'), old.pnt}, bad_header},
        {{old.tin.substr(0, head::surface - 1), old.pnt}, bad_header},
        {{old.tin.substr(0, head::size - 1), old.pnt}, bad_header},
        {{old.tin.substr(0, head::size + 8), old.pnt}, damaged},
        {{old.tin.substr(0, old.tin.size() - 1), old.pnt}, damaged},
        {{old.tin, old.pnt.substr(0, old.pnt.size() - 1)}, damaged},
        {patched(old, head::size + old_triangle::link, bytes_of(head::size + 1)), damaged},
        {patched(old, head::size + old_triangle::link, bytes_of(head::size - old_triangle::size)),
         damaged},
    };
    for (const auto& [surface, text] : cases)
        expect_refusal(surface, text);

    // Each limit is one byte below the size of a converted file, so that its very last byte no
    // longer fits.
    expect_refusal(old, "\n\tError. Writing new DTM file. (Disk Full?)", current.pnt.size() - 1);
    expect_refusal(old, "\n\tError. Writing new DTM file. (Disk Full?)", current.tin.size() - 1);

    // The refusals above leave a good old surface on the drive, which now lacks only this file.
    fs::remove(drive('d') / "YARV/DATA/SITE.PNT");
    EXPECT_THAT(convert().out, HasSubstr("Error. Unable to open file <d:\\yarv\\data\\SITE.pnt>"));
}

/// The offset of a triangle inside the surface, whose three neighbours are too.
std::size_t inner_triangle(const std::string& tin) {
    for (std::size_t at = head::size; at < tin.size(); at += triangle::size) {
        const auto is_inner = [&](std::size_t record) {
            for (const int i : {0, 1, 2})
                if (number_at<std::int32_t>(tin, record + triangle::vertex + 4 * i) < frame_points)
                    return false;
            return true;
        };
        const auto link = [&](int i) {
            return number_at<std::int32_t>(tin, at + triangle::link + 4 * i);
        };
        // A link is the offset of the neighbour in the file, and 0 means none. That is tested
        // first, because following a 0 would read the header as a triangle.
        if (is_inner(at) && link(0) != 0 && link(1) != 0 && link(2) != 0 && is_inner(link(0)) &&
            is_inner(link(1)) && is_inner(link(2)))
            return at;
    }
    // No triangle can start at 0, where the header is, so this stands for not found.
    return 0;
}

TEST_F(old_surfaces, that_no_program_could_open_are_not_converted) {
    // All three neighbours are real triangles here, so a patch to any link or vertex contradicts
    // something that the neighbours say.
    const std::size_t at = inner_triangle(current.tin);
    ASSERT_NE(at, 0U);
    const auto vertex = [&](int i) {
        return number_at<std::int32_t>(current.tin, at + triangle::vertex + 4 * i);
    };
    const auto link = [&](int i) {
        return number_at<std::int32_t>(current.tin, at + triangle::link + 4 * i);
    };
    const auto edge_flag = [&](int i) {
        return static_cast<std::uint8_t>(current.tin[at + triangle::edge_flags + i]);
    };
    // Changes one field of that triangle in the current layout; the result is aged afterwards, so
    // the same damage reaches both older layouts.
    const auto damaged = [&](int field, std::string_view bytes) {
        return patched(current, at + field, bytes);
    };
    const std::pair<surface_bytes, const char*> cases[] = {
        {damaged(triangle::twin + 1, "\x03"), "twin index above 2"},
        {damaged(triangle::link, bytes_of(link(1))), "link to the wrong record"},
        {damaged(triangle::link + 4, bytes_of(static_cast<std::int32_t>(at))), "link to itself"},
        {damaged(triangle::vertex + 4, bytes_of(-1)), "vertex -1 in the second place"},
        {damaged(triangle::vertex, bytes_of(-1)), "vertex -1 in the first place"},
        {damaged(triangle::vertex + 4, bytes_of(vertex(2), vertex(1))), "clockwise"},
        {damaged(triangle::vertex + 8, bytes_of(3)), "frame vertex swapped in"},
        {damaged(triangle::link + 8, bytes_of(0)), "link cleared"},
        {damaged(triangle::edge_flags,
                 std::string(1, static_cast<char>(edge_flag(0) & ~on_disk_bit))),
         "link flag cleared"},
    };
    for (const auto& [surface, what] : cases) {
        SCOPED_TRACE(what);
        // A patch that wrote the bytes already there would leave a good surface, which is rightly
        // converted.
        ASSERT_NE(surface, current);
        for (const double version : {11.0, 10.1})
            expect_refusal(aged(surface, version), "\n\tError. Damaged or incomplete DTM file <");
    }
}

} // namespace
} // namespace qor::test
