/*
 * Runs pashin on small contour files and compares the point file, the breakline file and the
 * messages it leaves with what weeding, supplementing and chunking should give. A test stores its
 * factors and output mode with `choose`, writes northctr.bin and perhaps spots in northpnt.tmp,
 * and then calls `convert`, which finds all of these on disk. Failures go through
 * `expect_harmless_failure`, which also holds the earlier outputs to their old contents. Others
 * send signals during the run or work the form through a terminal, and one calls the conversion
 * directly in the test's own process.
 */
#include "programs/pashin/conversion.h"
#include "support/defaults.h"
#include "tests/harness/contours.h"
#include "tests/harness/faults.h"
#include "tests/harness/signalled_run.h"
#include "tests/harness/sites.h"
#include "tests/harness/terminal.h"

#include <array>
#include <cmath>
#include <limits>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

// The mode is stored as `contour_data`: false sends the contours to northpnt.txt, true to
// northbrk.bin. Spots go to northpnt.txt in both modes.
enum class output { points, breaklines };
constexpr output both_outputs[] = {output::points, output::breaklines};

/// Linear and angular weeding, linear and angular supplementing.
using factors = std::array<double, 4>;

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
const std::string title_line = "#YARV 10.30 POINTS\r\n";

/// With these extents, whose diagonal is 100, a linear factor is a distance.
std::string contour_bytes(const std::vector<site>& contours, rectangle box = {0, 0, 60, 80}) {
    // The extents are passed on as given and not worked out from the vertices, so a test can
    // supply a box that does not fit its contours.
    return contour_file_bytes(contours, box);
}

/// The vertices `first` to `last` of a straight contour on which they are 1 / 1024 apart.
site row(int first, int last) {
    site vertices;
    // Both ends are included. Multiples of 1 / 1024 are exact in binary, so the vertices can be
    // compared with == after a trip through the breakline file.
    for (int i = first; i <= last; ++i)
        vertices.push_back({i / 1024.0, 5, 100});
    return vertices;
}

class pashin : public surface_test {
protected:
    // Factors left out are all zero, which turns weeding and supplementing off. The choice lives
    // in the stored defaults, so it holds for each later run until the next call.
    void choose(output mode, factors chosen = {}, bool interactive = false) const {
        change_defaults([&](project_defaults& d) {
            d.general.contour_data = mode == output::breaklines;
            d.general.interactive = interactive;
            d.tin.linear_weeding = chosen[0];
            d.tin.angular_weeding = chosen[1];
            d.tin.linear_supplementing = chosen[2];
            d.tin.angular_supplementing = chosen[3];
        });
    }

    run_result convert(const run_options& options = {}) const {
        return run_program("pashin", {"site", "north"}, options);
    }

    /// The run fails, and leaves every file but err.log as it was.
    void expect_harmless_failure(std::string_view text, const run_options& options = {}) const {
        // The qualification is needed because this method hides the one of the same name in the
        // base class.
        project_test::expect_harmless_failure(
            {"northpnt.txt", "northbrk.bin", "northpnt.tmp"}, [&] { return convert(options); },
            text);
    }
};

// Weeding takes the second vertex, and supplementing divides the last segment.
const site bent_contour{{0, 0, 7}, {1, 0, 7}, {2, 0, 7}, {2, 10, 11}};
// The vertex at x = 1 goes, leaving a first segment of length 2, which is under 3 and stays whole.
// The last segment is halved until no part exceeds 3: 10, 5, 2.5. That makes four parts and three
// new vertices, with the elevation rising by 1 at each step from 7 to 11.
const factors weed_and_supplement{2, 10, 3, 0};

TEST_F(pashin, replaces_the_point_file_and_adds_the_spots) {
    choose(output::points, weed_and_supplement);
    // The empty contour gives no line, while the lone vertex still counts as a point in this mode.
    // The spot's line is copied as it stands, without being brought to six decimals.
    write("northctr.bin", contour_bytes({bent_contour, {}, {{30, 40, -1.25}}}));
    write("northpnt.txt", "earlier\r\n");
    write("northpnt.tmp", "0 1.5 2.5 3.5\r\n");

    ASSERT_TRUE(succeeded(convert()));
    EXPECT_EQ(read("northpnt.txt"), title_line + "0 0.000000 0.000000 7.000000\r\n"
                                                 "0 2.000000 0.000000 7.000000\r\n"
                                                 "0 2.000000 2.500000 8.000000\r\n"
                                                 "0 2.000000 5.000000 9.000000\r\n"
                                                 "0 2.000000 7.500000 10.000000\r\n"
                                                 "0 2.000000 10.000000 11.000000\r\n"
                                                 "0 30.000000 40.000000 -1.250000\r\n"
                                                 "0 1.5 2.5 3.5\r\n");
    // The list also shows that northpnt.tmp is gone once its spots are taken over, and that no
    // breakline file appears in this mode.
    EXPECT_THAT(files(), ElementsAre("err.log", "northctr.bin", "northpnt.txt", "site.dft"));
}

TEST_F(pashin, replaces_the_breaklines_and_passes_over_a_lone_vertex) {
    choose(output::breaklines, weed_and_supplement);
    const site short_contour{{50, 70, -3}, {51, 70, -3}};
    // A lone vertex makes no line, so it is left out and uses up no number: the two faults are 0
    // and 1. Its elevation, 99 or 88, must not reach the totals checked below either.
    write("northctr.bin", contour_bytes({bent_contour, {{9, 9, 99}}, short_contour, {{8, 8, 88}}}));
    write("northbrk.bin", fault_file_bytes({{1, "S", "earlier", row(1, 50)}}));

    ASSERT_TRUE(succeeded(convert()));
    const disk_fault_file written = read_fault_file(read("northbrk.bin"));
    const site spaced{{0, 0, 7}, {2, 0, 7}, {2, 2.5, 8}, {2, 5, 9}, {2, 7.5, 10}, {2, 10, 11}};
    EXPECT_THAT(written.faults,
                ElementsAre(disk_fault{0, "S", "", spaced}, disk_fault{1, "S", "", short_contour}));
    EXPECT_EQ(written.project, "site");
    EXPECT_EQ(written.vertex_count, 8);
    EXPECT_THAT(written.min, FieldsAre(0, 0, -3));
    EXPECT_THAT(written.max, FieldsAre(51, 70, 11));
    // The six vertices of the first fault add up to 7 + 7 + 8 + 9 + 10 + 11 = 52, and the two at
    // -3 bring that down to 46.
    EXPECT_EQ(written.z_sum, 46);
    EXPECT_FALSE(has("northpnt.txt"));
}

TEST_F(pashin, does_not_supplement_without_linear_weeding) {
    write("northctr.bin", contour_bytes({bent_contour}));
    // Zero and a negative factor both switch linear weeding off. The contour then comes through
    // unchanged, although the factor of 3 would otherwise divide its last segment.
    for (const double weeding : {0.0, -1.0}) {
        choose(output::breaklines, {weeding, 10, 3, 0});
        ASSERT_TRUE(succeeded(convert()));
        EXPECT_THAT(read_fault_file(read("northbrk.bin")).faults,
                    ElementsAre(disk_fault{0, "S", "", bent_contour}));
    }
}

TEST_F(pashin, cuts_long_contours_into_chunks_that_share_a_vertex) {
    for (const int count : {999, 1000, 1001, 1999, 33000}) {
        SCOPED_TRACE(count);
        write("northctr.bin", contour_bytes({row(1, count), row(1, 2)}));
        std::vector<disk_fault> chunks;
        // A chunk holds up to 1000 vertices and the next begins with its last one, hence the step
        // of 999. For 1001 vertices the chunks are 1 to 1000 and 1000 to 1001. For 1000 the loop
        // stops after one, since a second would hold a single vertex.
        for (int first = 1; first < count; first += 999)
            chunks.push_back({first / 999, "S", "", row(first, std::min(first + 999, count))});
        // The short second contour shows that numbering runs on from the chunks of the first.
        chunks.push_back({static_cast<int>(chunks.size()), "S", "", row(1, 2)});

        choose(output::breaklines);
        ASSERT_TRUE(succeeded(convert()));
        EXPECT_TRUE(read_fault_file(read("northbrk.bin")).faults == chunks);

        choose(output::points);
        ASSERT_TRUE(succeeded(convert()));
        // Point output writes the shared vertex once for each chunk, even when the last chunk is
        // that vertex alone. So 1000 vertices give 1 repeat, though they make only one breakline.
        // The title adds one line and the second contour two.
        const int repeated = (count - 1) / 999;
        EXPECT_EQ(std::ssize(lines_of(read("northpnt.txt"))), 1 + count + repeated + 2);
    }
}

TEST_F(pashin, appends_the_spots_on_lines_of_their_own) {
    choose(output::breaklines);
    // Extents turned inside out are accepted as long as the file has no contours; with a contour
    // the same box is refused as bad.
    write("northctr.bin", contour_bytes({}, {1e30, 1e30, -1e30, -1e30}));
    write("northpnt.tmp", "0 4 5 6");
    ASSERT_TRUE(succeeded(convert()));
    EXPECT_EQ(read("northpnt.txt"), title_line + "0 4 5 6\r\n");
    EXPECT_TRUE(read_fault_file(read("northbrk.bin")).faults.empty());

    // An earlier point file is kept in breakline mode and gets no second title. A missing line end
    // is supplied before the spots, and the byte 1a ends the text, so that byte and whatever
    // follows it are dropped from both files.
    for (const char* earlier : {"1 2 3\r\n", "1 2 3", "1 2 3\r\n\x1a", "1 2 3\x1a 7 8 9"}) {
        write("northpnt.txt", earlier);
        write("northpnt.tmp", "0 4 5 6\r\n\x1a");
        ASSERT_TRUE(succeeded(convert()));
        EXPECT_EQ(read("northpnt.txt"), "1 2 3\r\n0 4 5 6\r\n") << earlier;
        EXPECT_FALSE(has("northpnt.tmp"));
    }
}

TEST_F(pashin, refuses_a_contour_file_that_cannot_be_right) {
    const std::string good = contour_bytes({row(1, 3)});
    // Each case spoils this one good file in a single way or replaces it. Bytes added at its end
    // are read as the vertex count of a further contour: one byte is too short for a count, and
    // the largest count promises vertices that do not follow.
    const std::pair<std::string, const char*> cases[] = {
        {good.substr(0, 100), "breaks off"},
        {good.substr(0, good.size() - 1), "breaks off"},
        {good + "\x01", "breaks off"},
        {good + bytes_of(std::numeric_limits<std::int32_t>::max()), "breaks off"},
        {good + bytes_of(std::int32_t{-1}), "negative vertex count"},
        {std::string(200, 'x'), "has no contour data"},
        {contour_bytes({{{1, 2, not_a_number}}}), "bad coordinate"},
        {contour_bytes({{{1e300, 2, 3}}}), "bad coordinate"},
        {contour_bytes({row(1, 3)}, {1e30, 1e30, -1e30, -1e30}), "bad extents"},
        {contour_bytes({row(1, 3)}, {0, 0, not_a_number, 9}), "bad extents"},
    };
    for (const output mode : both_outputs) {
        choose(mode);
        for (const auto& [bytes, text] : cases) {
            write("northctr.bin", bytes);
            expect_harmless_failure(text);
        }
        std::filesystem::remove(file("northctr.bin"));
        expect_harmless_failure("Unable to open file <\\qor\\p\\site\\northctr.bin>, for reading.");
    }
}

TEST_F(pashin, refuses_factors_that_cannot_be_used) {
    // NaN needs a case of its own because it compares false with everything, so a plain test for
    // more than 20 would let it through. With 1e-320 the number of parts overflows to infinity,
    // which must be caught before it is turned into an integer.
    const std::pair<factors, const char*> cases[] = {
        {{25, 2, 30, 0}, "Linear weeding factor is too large! (Max = 20.0)"},
        {{not_a_number, 2, 0, 0}, "Linear weeding factor is too large!"},
        {{1, 46, 0, 0}, "Angular weeding factor is too large! (Max = 45.0)"},
        {{2, 2, 1, 0}, "Linear weeding factor must be less than linear supplementing factor."},
        {{2, 2, 0, 1}, "Angular weeding factor must be less than angular supplementing factor."},
        {{1e-7, 2, 1e-6, 0}, "Too many vertices to add."},
        {{1e-320, 2, 1e-320, 0}, "Too many vertices to add."},
    };
    write("northctr.bin", contour_bytes({bent_contour}));
    for (const auto& [chosen, text] : cases) {
        choose(output::points, chosen);
        expect_harmless_failure(text);
    }

    // The largest weeding factors are allowed, and so is supplementing equal to weeding when no
    // form is shown.
    choose(output::points, {20, 45, 20, 45});
    EXPECT_TRUE(succeeded(convert()));
    // Linear factors are percentages of the diagonal of the extents. Here that is about 1.4e-9, so
    // a factor of 20 means a distance near 2.8e-10, and the segment of length 10 would need
    // billions of vertices.
    write("northctr.bin", contour_bytes({bent_contour}, {0, 0, 1e-9, 1e-9}));
    expect_harmless_failure("Too many vertices to add.");
}

TEST_F(pashin, takes_the_finest_factors_of_the_form_for_any_number_of_contours) {
    defaults.tin.linear_weeding = defaults.tin.linear_supplementing = 0.01;
    write("northctr.bin", contour_bytes(std::vector<site>(100, {{0, 0, 1}, {60, 80, 1}})));
    contour_reader contours{file("northctr.bin").string()};
    // Each contour is 100 long and the distance is 0.01. Halving 13 times leaves parts of 0.0122,
    // so a 14th is needed, giving 16384 parts and 16383 new vertices. A hundred such contours
    // pass, so the limit on added vertices does not apply to their sum.
    EXPECT_EQ(convert_contours(contours, {.write_point = [](const point3&) {}}).added, 100 * 16383);
}

TEST_F(pashin, keeps_the_earlier_output_on_a_full_disk) {
    // A hundred points take about 3200 bytes, already over the limit of 2000 yet few enough to sit
    // in a buffer until the file is flushed or closed. With 20000 the failure comes while writing
    // is still going on.
    for (const int count : {100, 20000}) {
        write("northctr.bin", contour_bytes({row(1, count)}));
        choose(output::points);
        expect_harmless_failure("Disk (Full?) Error.", {.largest_file = 2000});
        choose(output::breaklines);
        expect_harmless_failure("Unable to", {.largest_file = 2000});
    }
}

/// With the drawing's spots, a run of either mode changes two files. It keeps both, or neither when
/// the disk is full before the end; a signal during the commit ends it as one that saved its work.
TEST_F(pashin, keeps_its_outputs_together_or_neither) {
    std::string spots;
    // The spots come to over 300 KB. That is more than the 200 KB limit set below, while the
    // contour output is far smaller, so the disk fills only when the spots are being added.
    for (int i = 0; i < 20000; ++i)
        spots += formatted("0 %d.5 %d.25 7\r\n", i % 60, i % 80);
    write("northctr.bin", contour_bytes({row(1, 100)}));
    const auto start = [&] {
        write("northpnt.txt", "earlier\r\n");
        write("northbrk.bin", "earlier");
        write("northpnt.tmp", spots);
    };
    const auto as_they_were = [&] {
        return read("northpnt.txt") == "earlier\r\n" && read("northbrk.bin") == "earlier" &&
               read("northpnt.tmp") == spots;
    };
    // Each record of brk.bin carries the time of the run, the faults do not.
    const auto outputs = [&](output mode) {
        const std::string breaklines = read("northbrk.bin");
        if (mode == output::points) return std::pair{read("northpnt.txt"), breaklines};
        return std::pair{read("northpnt.txt"),
                         testing::PrintToString(read_fault_file(breaklines).faults)};
    };
    start();
    // These names are the only ones a run may leave behind, apart from err.log, so a forgotten
    // temporary file shows up.
    const std::vector<std::string> inputs = files();

    for (const output mode : both_outputs) {
        SCOPED_TRACE(mode == output::points ? "points" : "breaklines");
        choose(mode);
        start();
        ASSERT_TRUE(succeeded(convert()));
        const auto saved_outputs = outputs(mode);
        // Without this check the comparisons below could pass on a run that never added the spots.
        ASSERT_TRUE(saved_outputs.first.ends_with(spots));

        start();
        EXPECT_TRUE(failed_with(convert({.largest_file = 200 * 1024}), "Disk (Full?) Error."));
        EXPECT_TRUE(as_they_were());

        // Each moment names a signal, a call and which occurrence of that call it comes at. At the
        // first fsync nothing has been replaced yet, so the run gives up, and SIGTERM shows as 128
        // + 15 = 143. From the first rename on, the run must finish both files and exit with 0.
        const struct {
            signal_moment moment;
            int exit_code;
            bool saved;
        } endings[] = {{{"SIGINT", "fsync", 1}, 0, false}, {{"SIGTERM", "fsync", 1}, 143, false},
                       {{"SIGINT", renames, 1}, 0, true},  {{"SIGTERM", renames, 1}, 0, true},
                       {{"SIGINT", renames, 2}, 0, true},  {{"SIGTERM", renames, 2}, 0, true}};
        for (const auto& [moment, exit_code, saved] : endings) {
            SCOPED_TRACE(formatted("%s at %s %d", moment.signal, moment.calls, moment.when));
            start();
            // An err.log from the run before would otherwise be taken for this one's.
            std::filesystem::remove(file("err.log"));
            EXPECT_EQ(run_signalled("pashin", {"site", "north"}, moment), exit_code);
            // SIGINT gives exit code 0 whether or not the work was saved, so the contents of
            // err.log tell the two apart.
            EXPECT_EQ(has("err.log") ? read("err.log") : "", saved ? "1" : "");
            if (saved) {
                EXPECT_TRUE(outputs(mode) == saved_outputs);
                EXPECT_FALSE(has("northpnt.tmp"));
            } else {
                EXPECT_TRUE(as_they_were());
            }
            std::filesystem::remove(file("err.log"));
            EXPECT_THAT(files(), testing::IsSubsetOf(inputs));
        }
    }
}

TEST_F(pashin, fails_without_its_arguments_its_defaults_or_a_place_to_write) {
    const run_result usage = run_program("pashin", {"site"});
    EXPECT_EQ(usage.exit_code, 1);
    EXPECT_THAT(usage.err, HasSubstr("Usage: pashin <project name> <surface name>"));

    write("northctr.bin", contour_bytes({bent_contour}));
    write("northpnt.tmp", "0 4 5 6\r\n");
    // A directory of that name makes opening the file fail whatever rights the user has.
    std::filesystem::create_directory(file("northpnt.txt"));
    choose(output::points);
    EXPECT_TRUE(failed_with(convert(), "Unable to open file \\qor\\p\\site\\northpnt.txt"));
    choose(output::breaklines);
    // Breakline mode needs the point file too, because spots are waiting. They must still be there
    // after the failure.
    EXPECT_TRUE(failed_with(convert(), "Opening Point File."));
    EXPECT_TRUE(has("northpnt.tmp"));

    std::filesystem::remove(file("northpnt.txt"));
    std::filesystem::remove(file("site.dft"));
    expect_harmless_failure("defaults");
}

TEST_F(pashin, offers_the_form_again_until_its_factors_will_do) {
    write("northctr.bin", contour_bytes({bent_contour}));
    const std::pair<factors, const char*> cases[] = {
        {{25, 2, 30, 0}, "Invalid linear weeding factor.  Must be less than 20."},
        {{1, 46, 0, 0}, "Invalid angular weeding factor.  Must be less than 45."},
        {{2, 2, 2, 2}, "Invalid angular supplementing factor.  Must be greater than weeding"},
        {{2, 2, 2, 0}, "Invalid linear supplementing factor.  Must be greater than weeding"},
    };
    for (const auto& [chosen, text] : cases) {
        choose(output::points, chosen, true);
        // Ctrl-D accepts the form and Esc leaves it. Ending in "User abort" shows that the refused
        // factors brought the form back instead of starting the conversion.
        const run_result result = convert({.keys = "\x04x\x1b"});
        EXPECT_THAT(result.err, HasSubstr(text));
        EXPECT_TRUE(failed_with(result, "User abort"));
    }
    // The last choice is still in force, so the run wants to show its form but is given no keys.
    expect_harmless_failure("No keyboard input.");
}

TEST_F(pashin, saves_the_form_and_shows_its_statistics) {
    choose(output::breaklines, {1, 10, 3, 20}, true);
    write("northctr.bin", contour_bytes({bent_contour, row(1, 2)}));
    terminal user;
    user.start("pashin site north");
    ASSERT_TRUE(user.shows("Create contour data: < ON  >"));
    // Space turns contour data from ON to OFF, Enter moves on to linear weeding, 2 replaces the
    // stored 1, and Ctrl-D accepts the form.
    user.press({"Space", "Enter", "2", "C-d"});
    ASSERT_TRUE(user.shows("Press any key to continue ..."));

    const std::vector<std::string> rows = user.rows();
    EXPECT_THAT(rows[2], testing::Not(HasSubstr("Defaults")));
    EXPECT_THAT(rows[3], HasSubstr("Linear Weeding Factor:    2.00"));
    EXPECT_THAT(rows[6], HasSubstr("Angular Supplementing Factor:   20.00"));
    EXPECT_THAT(rows[7], HasSubstr("Producing random point output."));
    EXPECT_THAT(rows[10], HasSubstr("Contour number: 2 "));
    // The contours have 4 + 2 = 6 vertices. One is weeded out and three are added, which leaves
    // the 8 points reported below.
    EXPECT_THAT(rows[13], HasSubstr("Total Number of Contour Vertices Processed: 6 "));
    EXPECT_THAT(rows[14], HasSubstr("Number of Vertices Deleted: 1 "));
    EXPECT_THAT(rows[15], HasSubstr("Number of Vertices Added:   3 "));
    EXPECT_THAT(rows[16], HasSubstr("Number of DTM Points Generated:  8 "));
    user.press({"Enter"});
    EXPECT_EQ(user.wait_for_exit(), 0);

    // The defaults are read back from disk, so what was typed into the form must have been saved
    // and not merely used for this run.
    EXPECT_FALSE(stored_defaults().general.contour_data);
    EXPECT_EQ(stored_defaults().tin.linear_weeding, 2);
}

TEST_F(pashin, ends_as_the_key_would_on_ctrl_c_once_its_output_is_written) {
    write("northctr.bin", contour_bytes({bent_contour}));
    terminal user;
    for (const output mode : both_outputs) {
        choose(mode, {}, true);
        // Both outputs are removed before each run, so the file found at the end must come from
        // that run.
        std::filesystem::remove(file("northpnt.txt"));
        std::filesystem::remove(file("northbrk.bin"));
        user.start("pashin site north");
        ASSERT_TRUE(user.shows("Create contour data: "));
        user.press({"C-d"});
        ASSERT_TRUE(user.shows("Press any key to continue ..."));
        expect_ctrl_c_to_end_normally(user);
        EXPECT_TRUE(has(mode == output::points ? "northpnt.txt" : "northbrk.bin"));
    }
}

} // namespace
} // namespace qor::test
