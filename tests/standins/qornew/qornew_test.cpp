/*
 * Runs qornew in scratch drives and compares the files it writes, byte for byte, with an image
 * built in memory. suite_defaults makes that image, holds compares a file with it but ignores the
 * time stamps, and tests patch the image where a run should differ. Values pass from a prototype,
 * qor.dft, to the project's site.dft, so both are checked. Some checks call the library in this
 * process instead, where loaded values live in the shared object defaults.
 */
#include "platform/clock.h"
#include "programs/olbrick/default_values.h"
#include "tests/harness/defaults_layout.h"
#include "tests/harness/printed.h"
#include "tests/harness/project.h"

namespace qor::test {
namespace {

namespace fs = std::filesystem;
namespace layout = defaults_layout;
using testing::HasSubstr;

/// The byte of the options that holds the one for forms.
constexpr std::size_t interactive_at = layout::general + layout::general_fields::options + 2;
// holds blanks eight bytes from here, which covers both 32-bit stamps because the modification
// time directly follows the creation time.
constexpr std::size_t create_time_at = layout::general + layout::general_fields::create_time;
constexpr std::size_t modified_time_at = layout::general + layout::general_fields::modified_time;

/// A new file without its time stamps.
std::string suite_defaults(const std::string& layer_list = R"(\qor\layers.txt)") {
    using namespace layout;
    // Narrows to 16 bits before bytes_of sees the value: the page size, bytes_of(word(66),
    // word(80)), takes four bytes, where plain ints would take more and spill into what follows.
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const auto range = [](int index) {
        return tin + tin_fields::ranges + index * tin_fields::range_size;
    };
    // Pairs of a file offset and the bytes that belong there. A field without an entry is expected
    // to be zero.
    std::vector<std::pair<std::size_t, std::string>> values{
        {file_title, "QOR Configuration file version 1.0\r\n\x1A"},
        {block_table,
         bytes_of(general, printer, tin, contour, thrd, ran, grdv, volume_contour, aeav)},
        {general + general_fields::description, "QOR Prototype defaults"},
        {general + general_fields::precision, bytes_of(word(2)) + "\xDF\x41\xBC\x36\xDE\x59"},
        {printer + printer_fields::output_file_name, "output.prn"},
        {printer + printer_fields::printer_device, "LPT1:"},
        {printer + printer_fields::page, bytes_of(word(66), word(80))},
        {tin + tin_fields::weeding, bytes_of(1.0, 2.0, 10.0, 20.0) + layer_list},
        {tin + tin_fields::tin_layer, "TIN-VIEW"},
        {tin + tin_fields::border_layer, "TIN-BDR"},
        {tin + tin_fields::vertical_scale, bytes_of(1.0, 0.0, 5.0)},
        {range(1), bytes_of(5.0, 10.0)},
        {range(2), bytes_of(10.0, 15.0)},
        {range(3), bytes_of(15.0, 35.0)},
        {range(4), bytes_of(35.0, 100.0)},
        {tin + tin_fields::fault_layer, "TIN-FLT"},
        {contour + contour_fields::normal, bytes_of(2.0, 0.0) + "CONT-NML"},
        {contour + contour_fields::highlighted, bytes_of(10.0, 0.0) + "CONT-HGH"},
        {thrd + thrd_fields::grid_layer, "3D-GRID"},
        {thrd + thrd_fields::projection_layer, "3D-PROJ"},
        {thrd + thrd_fields::section_layer_m, "3D-SCTM"},
        {thrd + thrd_fields::section_layer_n, "3D-SCTN"},
        {ran + ran_fields::water_drop_layer, "RAN-TRAIL"},
        {grdv + grdv_fields::labels, bytes_of(word(1), word(1), 0.1, 0.1) + "CUT-LBL"},
        {grdv + grdv_fields::fill_label_layer, "FILL-LBL"},
        {grdv + grdv_fields::cut_tick_layer, "CUT-TCK"},
        {grdv + grdv_fields::fill_tick_layer, "FILL-TCK"},
        {grdv + grdv_fields::factor, bytes_of(1.0)},
        {volume_contour + contour_fields::normal, bytes_of(1.0, 0.0) + "VOL-NML"},
        {volume_contour + contour_fields::highlighted, bytes_of(5.0, 0.0) + "VOL-HGH"},
        {aeav + aeav_fields::section_layer, "AEA-SCT"},
    };
    // Names count from 1 while slots count from 0: slot 0 gets TIN-RNG1, though its limits stay
    // zero, and slot 4 gets TIN-RNG5.
    for (int index = 0; index < tin_fields::range_slots; ++index)
        values.emplace_back(range(index) + tin_fields::range_layer,
                            "TIN-RNG" + std::to_string(index + 1));

    std::string bytes(file_size, '\0');
    for (const auto& [offset, value] : values)
        bytes.replace(offset, value.size(), value);
    return bytes;
}

// The expected bytes must hold zeros in the stamps. The failure names the first byte that differs;
// if one side is merely longer, std::ranges::mismatch stops at the end of the shorter, and that
// length is reported.
testing::AssertionResult holds(const fs::path& file, const std::string& expected) {
    const std::string bytes = read_file(file).replace(create_time_at, 8, 8, '\0');
    if (bytes == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << file << " differs from byte "
           << std::ranges::mismatch(bytes, expected).in1 - bytes.begin();
}

class qornew : public scratch_test {
public:
    const fs::path prototype = drive('c') / "qor/p/qor.dft";
    const fs::path site = project_folder() / "site.dft";
};

TEST_F(qornew, writes_every_default_value_under_each_kind_of_data_root) {
    const fs::path on_host = fs::current_path() / "deep/dtm";
    const std::pair<run_options, fs::path> roots[] = {
        {{}, drive('c') / "qor"},
        {{.environment = {{"QORDTA", R"(D:\DTM)"}}}, drive('d') / "DTM"},
        {{.environment = {{"QORDTA", on_host}}}, on_host}};
    // Starts without drive C at all, so the points folder found after the loop must come from one
    // of these runs.
    fs::remove_all(drive('c'));
    for (const auto& [options, root] : roots) {
        const run_result result = run_program("qornew", {"site"}, options);
        EXPECT_EQ(result.exit_code, 0) << result;
        EXPECT_EQ(result.out, (root / "p/site").string() + "\n");
        EXPECT_TRUE(holds(root / "p/qor.dft", suite_defaults()));
        EXPECT_TRUE(holds(root / "p/site/site.dft", suite_defaults()));
    }
    EXPECT_TRUE(fs::is_directory(drive('c') / "acad/qor/points"));
}

TEST_F(qornew, batch_clears_the_interactive_bit_of_the_project_alone) {
    // Taken before the run and compared with >=, since a quick run may end within the same second.
    const std::int32_t start = clock_seconds();
    EXPECT_EQ(
        run_program("qornew", {"site", "/b"}, {.environment = {{"ACAD", R"(C:\ACAD)"}}}).exit_code,
        0);
    std::string expected = suite_defaults(R"(C:\ACAD\layers.txt)");
    EXPECT_TRUE(holds(prototype, expected));
    // The byte is set whole, so the comparison also fails if another bit of it changes along with
    // the interactive one.
    expected[interactive_at] = '\x9C';
    EXPECT_TRUE(holds(site, expected));

    // A prototype carries a modification time but no creation time; the project copied from it
    // gets both.
    EXPECT_EQ(number_at<std::int32_t>(read_file(prototype), create_time_at), 0);
    EXPECT_GE(number_at<std::int32_t>(read_file(prototype), modified_time_at), start);
    EXPECT_GE(number_at<std::int32_t>(read_file(site), create_time_at), start);
    EXPECT_GE(number_at<std::int32_t>(read_file(site), modified_time_at), start);
}

TEST_F(qornew, copies_an_existing_prototype_and_overwrites_nothing) {
    std::string own = suite_defaults();
    using namespace layout;
    // Marks the last byte of all nine blocks. A copy that stops short in a block, or that writes
    // built-in values instead, loses a mark.
    for (const int block_end :
         {general + general_size, printer + printer_size, tin + tin_size, contour + contour_size,
          thrd + thrd_size, ran + ran_size, grdv + grdv_size, volume_contour + volume_contour_size,
          aeav + aeav_size})
        own[block_end - 1] = 'x';
    fs::create_directories(prototype.parent_path());
    write_file(prototype, own);
    ASSERT_EQ(run_program("qornew", {"site"}).exit_code, 0);
    EXPECT_TRUE(holds(site, own));

    // Even a file that holds no defaults counts as existing: the run succeeds and leaves it.
    write_file(site, "the project's own");
    EXPECT_EQ(run_program("qornew", {"site"}).exit_code, 0);
    EXPECT_EQ(read_file(site), "the project's own");
    EXPECT_TRUE(create_project_defaults("qor"));
    EXPECT_TRUE(read_file(prototype) == own);
}

TEST_F(qornew, switches_the_forms_of_an_existing_project_and_nothing_else) {
    ASSERT_EQ(run_program("qornew", {"site"}).exit_code, 0);
    const std::string with_forms = read_file(site);
    std::string without_forms = with_forms;
    without_forms[interactive_at] = '\x9C';

    // The switches act on one file in turn, so /b and /f meet a state that is already set and must
    // still succeed. The bytes are compared without holds, so the time stamps must not change
    // either.
    const std::pair<const char*, std::string> switches[] = {
        {"/B", without_forms}, {"/b", without_forms}, {"/F", with_forms}, {"/f", with_forms}};
    for (const auto& [given, expected] : switches) {
        const run_result result = run_program("qornew", {"site", given});
        EXPECT_EQ(result.exit_code, 0) << result;
        EXPECT_THAT(result.err, HasSubstr("its forms are now"));
        EXPECT_TRUE(read_file(site) == expected) << given;
    }

    // Far too short to contain the option byte, this file must be refused, with its bytes kept and
    // no $new file left beside it.
    write_file(site, "the project's own");
    const run_result result = run_program("qornew", {"site", "/B"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(result.err, HasSubstr("Unable to switch the forms of project <site>."));
    EXPECT_EQ(read_file(site), "the project's own");
    EXPECT_FALSE(fs::exists(site.string() + "$new"));
}

TEST_F(qornew, refuses_a_bad_command_line_before_it_creates_anything) {
    const std::vector<std::string> command_lines[] = {{},
                                                      {"/B"},
                                                      {""},
                                                      {"qor", "/B"},
                                                      {".."},
                                                      {"a\\b"},
                                                      {"site", "north"},
                                                      {"site", "/B", "x"},
                                                      {"site", "/X"}};
    for (const auto& args : command_lines) {
        const run_result result = run_program("qornew", args);
        EXPECT_EQ(result.exit_code, 1) << result;
        EXPECT_NE(result.err, "");
        // Even an empty directory counts as content here, so the arguments must be checked before
        // any folder is made.
        EXPECT_TRUE(fs::is_empty(drive('c')));
    }
}

TEST_F(qornew, a_failure_leaves_no_file_that_passes_for_defaults) {
    // The project folder must exist, for fs::is_empty throws on a missing path, but it may hold
    // nothing.
    const auto expect_failure = [&](const run_options& options, const char* text) {
        const run_result result = run_program("qornew", {"site"}, options);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_THAT(result.out + result.err, HasSubstr(text));
        EXPECT_TRUE(fs::is_empty(project_folder()));
    };
    // The size limit stops the writing midway. The unfinished prototype must go, or the next run
    // would take it for an existing one.
    expect_failure({.largest_file = 5000}, "Error Writing to file.");
    EXPECT_FALSE(fs::exists(prototype));

    // Cut at 3000 bytes, the prototype still yields the blocks read before dtm-thrd, so the
    // failure comes after part of the work is done.
    write_file(prototype, suite_defaults().substr(0, 3000));
    expect_failure({}, "\n\tUnable to get the dtm-thrd defaults.");

    write_file("plain", "a file");
    expect_failure({.environment = {{"QORDTA", "plain"}}}, "Unable to create directory <");
}

TEST_F(qornew, all_blocks_are_saved_into_an_existing_file_only) {
    EXPECT_EQ(printed_by([] { EXPECT_FALSE(create_project_defaults("site")); }).out,
              "\n\tUnable to open file <\\qor\\p\\site\\site.dft>, for read/write in "
              "create_default_file.");
    EXPECT_FALSE(save_all_defaults("site"));

    ASSERT_EQ(run_program("qornew", {"site"}).exit_code, 0);
    ASSERT_TRUE(load_all_defaults("site"));
    // Wipes 4000 bytes on disk after the load, so what returns there can come only from the values
    // in memory.
    write_file(site, suite_defaults().replace(layout::general, 4000, 4000, '\0'));
    // The zero shows that saving sets the stamp itself, since the file must end up with another
    // value.
    defaults.general.modified_time = 0;
    ASSERT_TRUE(save_all_defaults("site"));
    EXPECT_TRUE(holds(site, suite_defaults()));
    EXPECT_NE(number_at<std::int32_t>(read_file(site), modified_time_at), 0);
}

} // namespace
} // namespace qor::test
