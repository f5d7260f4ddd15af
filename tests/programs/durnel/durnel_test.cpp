/*
 * Runs durnel on small survey files and checks the point file northpnt.txt, the messages and the
 * screen that come of it. A test writes a survey with write_survey, runs export_type and then
 * looks at the file through exported_names, points_read_back or byte by byte, so the survey has to
 * be there before the run. A second survey of the same name takes the place of the first. Settings
 * changed through change_defaults stay with the project for the later runs of the same test.
 */
#include "platform/text.h"
#include "terrain/random_points.h"
#include "tests/harness/sites.h"
#include "tests/harness/terminal.h"

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

// A fresh export begins with this line, an appended one does not. exported_names cuts it off by
// its length alone, so that helper suits fresh exports only.
const std::string title_line = "# YARV 11.00 Random point file\r\n";

// The defaults make a point that a type 1 export takes, so a test names only what it is about:
// {"5", ""} is point 5 without an elevation, {"2", "1", "BM", "east"} a point with a word for x.
struct surveyed {
    std::string name;
    std::string elevation = "100.5";
    std::string code = "BM";
    std::string x = "10";
    std::string y = "20";
};

// The order of the fields changes here: the code goes first and the name behind the description,
// which holds a comma and a number of its own.
std::string survey_text(const std::vector<surveyed>& points) {
    std::string text;
    for (const surveyed& p : points)
        text += survey_line(p.code, "kerb 12, top", p.name, p.elevation, p.x, p.y) + "\r\n";
    return text;
}

class durnel : public surface_test {
protected:
    // The default name is the drawing that export_type asks for. Type 8 is the exception, as it
    // takes its points from "points" instead.
    void write_survey(std::string_view text, const std::string& name = "plan") const {
        const std::filesystem::path folder = drive('c') / "acad/qor/points";
        std::filesystem::create_directories(folder);
        write_file(folder / (name + ".txt"), text);
    }

    // The surface is always north, so the output is northpnt.txt. Type and append go out as plain
    // numbers; a test of other spellings has to call run_program itself.
    run_result export_type(int type, int append = 0, const run_options& options = {}) const {
        return run_program("durnel",
                           {"plan", "site", "north", std::to_string(type), std::to_string(append)},
                           options);
    }

    /// The first words of the lines behind the title, each followed by a blank.
    std::string exported_names() const {
        // A line without a blank adds nothing, since npos + 1 wraps round to 0. A line that starts
        // with a blank adds just that blank, so a padded or empty name still counts in the
        // comparison.
        std::string names;
        for (const std::string& line : lines_of(read("northpnt.txt").substr(title_line.size())))
            names += line.substr(0, line.find(' ') + 1);
        return names;
    }

    // Reading goes on until read_random_point finds no further point. The title must not come back
    // as one, or the count compared with the survey would be one too high.
    site points_read_back() const {
        random_point_file points{text_reader{file("northpnt.txt").string()}};
        site found;
        while (const std::optional<point3> point = read_random_point(points))
            found.push_back(*point);
        return found;
    }

    // From here on an export asks for a range of points, so each later run needs keys or a
    // terminal until the setting is taken back.
    void be_interactive() const {
        change_defaults([](project_defaults& d) { d.general.interactive = true; });
    }
};

// Type 2 takes codes that start with 70, type 3 those that start with POINT, and type 1 the rest.
// Capitals and the first column matter: "point" and " 70" both fall to type 1.
TEST_F(durnel, takes_the_kinds_of_its_type) {
    write_survey(survey_text({{"T", "1", "70A"},
                              {"C", "1", "POINT12"},
                              {"S", "1", "BM"},
                              {"s", "1", "point"},
                              {"z", "1", " 70"}}));
    write_survey(survey_text({{"T8", "1", "70"}, {"C8", "1", "POINT"}, {"S8"}}), "points");
    // The entry at index i belongs to type i + 1. Types 4 to 7 join the first three kinds, and the
    // names keep the order of the survey: type 4 gives T before S, s and z.
    const char* const names_by_type[] = {"S s z ",   "T ",   "C ",         "T S s z ",
                                         "C S s z ", "T C ", "T C S s z ", "T8 C8 S8 "};
    for (int type = 1; const char* names : names_by_type) {
        ASSERT_TRUE(succeeded(export_type(type)));
        EXPECT_EQ(exported_names(), names) << "type " << type;
        ++type;
    }
}

TEST_F(durnel, replaces_or_appends) {
    const std::string survey =
        survey_text({{"        17", "-3.25", "BM", "500000.125", "4100000"}});
    const std::string line = "        17   500000.125000  4100000.000000       -3.250000\r\n";
    // The survey ends right behind the digits of y, without a line end, and its last point must
    // still be read.
    write_survey(survey.substr(0, survey.find("4100000") + 7));

    // With no file to append to, the run makes one, but without the title.
    ASSERT_TRUE(succeeded(export_type(7, 1)));
    EXPECT_EQ(read("northpnt.txt"), line);
    // All three beginnings must give the same file: a missing line end is added before the new
    // line, and a closing Ctrl-Z is dropped so that it does not stand in the middle of the text.
    for (const char* earlier : {"1 2 3\r\n", "1 2 3", "1 2 3\r\n\x1a"}) {
        write("northpnt.txt", earlier);
        ASSERT_TRUE(succeeded(export_type(7, 1)));
        EXPECT_EQ(read("northpnt.txt"), "1 2 3\r\n" + line);
    }
    ASSERT_TRUE(succeeded(export_type(7, 0)));
    EXPECT_EQ(read("northpnt.txt"), title_line + line);
}

TEST_F(durnel, keeps_the_point_file_unless_it_has_points_for_it) {
    const std::string survey = survey_text({{"5", "1", "70"}, {"6", "", "POINT"}, {"7"}});
    // In turn: an empty survey, a type whose one point has no elevation, types on either side of 1
    // to 8, and a survey whose single point has no elevation.
    const std::pair<int, std::string> finding_none[] = {
        {7, ""}, {3, survey}, {0, survey}, {9, survey}, {7, survey_text({{"8", ""}})}};
    for (const int append : {0, 1}) {
        for (const auto& [type, text] : finding_none) {
            write_survey(text);
            expect_harmless_failure(
                {"northpnt.txt"}, [&] { return export_type(type, append); },
                "No points found matching criteria.");
        }
        be_interactive();
        write_survey(survey);
        // The first range runs backwards. In the second, point 6 has no elevation and point 8 is
        // not in the survey.
        for (const char* range : {"y\n12-10\n", "y\n6,8\n"})
            expect_harmless_failure(
                {"northpnt.txt"}, [&] { return export_type(7, append, {.keys = range}); },
                "No points found matching criteria.");
        // The next round starts with exports that get no keys, and they would stop at the question
        // if this stayed on.
        change_defaults([](project_defaults& d) { d.general.interactive = false; });
    }

    write_survey(survey);
    // Only the exact texts 0 and 1 will do; "01" and "1 " are refused although a number could be
    // read from them.
    for (const char* append : {"Y", "yes", "2", "", "01", "1 "})
        expect_harmless_failure(
            {"northpnt.txt"},
            [&] {
                return run_program("durnel", {"plan", "site", "north", "7", append});
            },
            "Usage: durnel <dwgname> <project> <surface> <type> <APPEND>");
}

TEST_F(durnel, passes_over_points_without_elevation) {
    // The empty line and the short one are passed over without a message, unlike the damaged
    // records that end a run as bad data. "second" has one blank before its digits and is taken;
    // "third" has two and is left out under both settings.
    write_survey("\r\nshort\r\n" + survey_text({{"blank", ""},
                                                {"word", "<none>"},
                                                {"marked", "-99999.0"},
                                                {"zero", "0.000"},
                                                {"below", "-0.5"},
                                                {"second", " 7"},
                                                {"point", ".5"},
                                                {"third", "  999.5"}}));
    const run_result result = export_type(7);
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exported_names(), "below second point ");

    // Zero counts as no elevation until this is set. The mark -99999.0 stays without one either
    // way.
    change_defaults([](project_defaults& d) { d.general.zero_elevations_valid = true; });
    ASSERT_TRUE(succeeded(export_type(1)));
    EXPECT_EQ(exported_names(), "zero below second point ");
}

TEST_F(durnel, writes_lines_that_read_back_whatever_the_name) {
    std::vector<surveyed> points;
    // The elevation and y need far more digits than their columns have, so the numbers must stay
    // apart even when they overflow. Blanks, # and ; in a name could make a reader miscount the
    // fields or skip the line.
    for (const char* name : {"BM 1", "1 2 3 4", "#5", ";5", "  #5", "", "1,2,3", "0123456789"})
        points.push_back({name, "-1e49", "BM", "-123456789012.5", "1e50"});
    write_survey(survey_text(points));

    ASSERT_TRUE(succeeded(export_type(7)));
    // The three blanks behind the second _5 are its own and one each for "  #5" and the empty
    // name, whose lines both begin with a blank.
    EXPECT_EQ(exported_names(), "BM_1 1_2_3_4 _5 _5   1,2,3 0123456789 ");
    const site found = points_read_back();
    EXPECT_EQ(found.size(), points.size());
    // The comparison is exact, so the written digits have to give back the very same doubles.
    EXPECT_THAT(found, testing::Each(FieldsAre(-123456789012.5, 1e50, -1e49)));
}

TEST_F(durnel, takes_each_typed_name_once) {
    be_interactive();
    write_survey(survey_text(
        {{"5", ""}, {"4"}, {"7", "1", "70"}, {"6"}, {"5"}, {"6"}, {"BM 2"}, {"12"}, {"32767"}}));
    // For 5-7, 12 the first point 5 has no elevation and does not use up the name, so the later 5
    // is written; 7 is of another type, and the second 6 is dropped. An empty answer or Escape
    // takes every point of the type, both 6s included.
    const std::pair<const char*, const char*> names_by_keys[] = {
        {"y\n5-7, 12\n", "6 5 12 "},         {"Yes\n6 6,BM\n", "6 BM_2 "},
        {"y\n13-32767\n", "32767 "},         {"\n", "4 6 5 6 BM_2 12 32767 "},
        {"y\x1b", "4 6 5 6 BM_2 12 32767 "},
    };
    for (const auto& [keys, names] : names_by_keys) {
        ASSERT_TRUE(succeeded(export_type(1, 0, {.keys = keys})));
        EXPECT_EQ(exported_names(), names) << keys;
    }

    // The 200 characters without a line end would be refused if they were read. The run succeeds
    // because it stops once the only name asked for is found.
    write_survey(survey_text({{"1"}}) + std::string(200, 'x'));
    EXPECT_TRUE(succeeded(export_type(1, 0, {.keys = "y\n1\n"})))
        << "reads on behind the last name";
}

TEST_F(durnel, leaves_the_point_file_alone_when_it_fails) {
    // Each failure is tried both replacing and appending. The list of files is complete, so a
    // draft left behind would show up too.
    const auto expect_failure = [&](std::string_view text, const run_options& options = {}) {
        for (const int append : {0, 1}) {
            write("northpnt.txt", "1 2 3");
            EXPECT_TRUE(failed_with(export_type(7, append, options), text));
            EXPECT_EQ(read("northpnt.txt"), "1 2 3");
            EXPECT_THAT(files(), ElementsAre("err.log", "northpnt.txt", "site.dft"));
        }
    };
    // This has to come before the first write_survey of the test, while the drawing has no points
    // file.
    expect_failure("Points file <\\acad\\qor\\points\\plan.txt> doesn't exist for drawing <plan>.");

    const std::string good = survey_text({{"1"}});
    // Each bad record follows a good one, so the run has already accepted a point when it fails.
    // An elevation of 1e300 is refused, while -1e49 is still written elsewhere in these tests.
    for (const std::string& bad :
         {good.substr(0, 70), bytes_of(1, 2, 3), survey_text({{"2", "1", "BM", "east"}}),
          survey_text({{"2", "1,5"}}), survey_text({{"2", "1", "BM", "1e300"}}),
          survey_text({{"2", "101.5", "\tBM"}})}) {
        write_survey(good + bad);
        expect_failure("Bad data: line 2 of <\\acad\\qor\\points\\plan.txt>.");
    }
    write_survey(good.substr(0, 98) + good);
    expect_failure("Line too long: line 1");

    // An exported line takes 60 bytes with its line end, so 50 points need about 3000 and pass the
    // limit of 1000 in either mode.
    write_survey(survey_text(std::vector<surveyed>(50, {"1"})));
    expect_failure("Disk (Full?) Error.", {.largest_file = 1000});
    be_interactive();
    expect_failure("No keyboard input.");
}

TEST_F(durnel, reports_to_the_project_why_it_did_not_run) {
    EXPECT_TRUE(failed_with(run_program("durnel", {"plan", "site", "north", "7"}),
                            "Usage: durnel <dwgname> <project> <surface> <type> <APPEND>"));

    write_survey(survey_text({{"1"}}));
    // A folder under the output's name cannot be opened as a file. The two modes report this in
    // different words.
    std::filesystem::create_directory(file("northpnt.txt"));
    EXPECT_TRUE(failed_with(export_type(7, 0), "Unable to open file for writing"));
    EXPECT_TRUE(failed_with(export_type(7, 1),
                            "Unable to open file <\\qor\\p\\site\\northpnt.txt>, for writing."));

    // A drawing's name that begins with a slash is a name all the same.
    std::filesystem::create_directories(drive('c') / "qor/p/other");
    // The file exists and holds a good point, so only the check of the name can stop the run.
    // Three steps up from acad/qor/points lead to the root of the drive, where qor/p/other begins.
    write_file(drive('c') / "qor/p/other/secret.txt", survey_text({{"1"}}));
    for (const std::string drawing :
         {"\\..\\..\\..\\qor\\p\\other\\secret", "/../../../qor/p/other/secret"}) {
        EXPECT_TRUE(failed_with(run_program("durnel", {drawing, "site", "south", "7", "0"}),
                                "Invalid name <" + drawing + ">."));
        EXPECT_FALSE(has("southpnt.txt"));
    }

    // The same words run twice with only the batch setting changed, so the status -2 and the
    // absent file come from that setting.
    const std::vector<std::string> in_batch{"plan", "site", "south", "7", "0", "/B"};
    change_defaults([](project_defaults& d) { d.general.batch.converters = false; });
    EXPECT_EQ(run_program("durnel", in_batch).status, "-2");
    EXPECT_FALSE(has("southpnt.txt"));
    change_defaults([](project_defaults& d) { d.general.batch.converters = true; });
    EXPECT_TRUE(succeeded(run_program("durnel", in_batch)));
}

TEST_F(durnel, feeds_a_surface_with_the_surveyed_elevations) {
    const site ground = moved(roughened(scattered(200)), map_origin);
    std::vector<surveyed> points;
    // The %f keeps six decimals, which moves an elevation by at most 0.0000005; the tolerance of
    // 1e-5 at the end leaves room for that.
    for (const point3& p : ground)
        points.push_back({formatted("P %zu", points.size()), formatted("%f", p.z), "BM",
                          formatted("%24f", p.x), formatted("%24f", p.y)});
    write_survey(survey_text(points));

    ASSERT_TRUE(succeeded(export_type(7)));
    ASSERT_TRUE(succeeded(run_program("qortin", {"site", "north"})));
    const disk_tin tin = stored_surface();
    EXPECT_TRUE(is_sound(tin));
    // A count of 200 shows that no point was lost or merged on the way through the text file.
    EXPECT_EQ(tin.point_count, 200);
    for (const point3& p : ground)
        EXPECT_NEAR(brute_force_elevation(tin, p).value_or(no_elevation), p.z, 1e-5);
}

TEST_F(durnel, asks_for_a_range_and_shows_its_counts) {
    be_interactive();
    write_survey(survey_text({{"1"}, {"2"}, {"3"}}));
    terminal user;
    user.start("durnel plan site north 7 0");
    ASSERT_TRUE(user.shows("Write out a range of point numbers <No>: "));
    user.press({"y", "Enter"});
    ASSERT_TRUE(user.shows("Point numbers: "));
    user.type("2-9");
    user.press({"Enter"});
    ASSERT_TRUE(user.shows("Press any key to continue ..."));

    const std::vector<std::string> rows = user.rows();
    EXPECT_THAT(rows[0], HasSubstr("Points to TIN  |  QOR DTM Version 10.30       Project: site"));
    // Point 1 is read but lies outside 2-9, so three records are processed and two written. The
    // numbers 4 to 9 are never found, which keeps the run reading to the end.
    EXPECT_THAT(rows[2], HasSubstr("Processing record #:      3 "));
    EXPECT_THAT(rows[4], HasSubstr("Number of valid records written to T.I.N. points file: 2 "));
    // Leaving out the first letter covers "Point" and "point" alike.
    EXPECT_THAT(rows[6], testing::Not(HasSubstr("oint")));
    user.press({"Enter"});
    EXPECT_EQ(user.wait_for_exit(), 0);
}

TEST_F(durnel, ends_as_the_key_would_on_ctrl_c_once_the_points_are_written) {
    be_interactive();
    write_survey(survey_text({{"1"}, {"2"}}));
    terminal user;
    user.start("durnel plan site north 7 0");
    ASSERT_TRUE(user.shows("Write out a range of point numbers <No>: "));
    user.press({"Enter"});
    ASSERT_TRUE(user.shows("Press any key to continue ..."));
    // The file is complete by the time this prompt shows, so Ctrl-C here counts as the key that
    // was asked for.
    expect_ctrl_c_to_end_normally(user);
    EXPECT_THAT(user.rows(), testing::Not(testing::Contains(HasSubstr("aborted"))));
    EXPECT_EQ(exported_names(), "1 2 ");
}

} // namespace
} // namespace qor::test
