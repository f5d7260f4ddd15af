/*
 * Runs the program `qorsvg` on small drawings in a scratch folder and compares the text of the SVG
 * it writes, mostly the path data of the plan and the names in the legend. The helpers cut these
 * out by plain text search, not with an XML parser, so they depend on how the program spells its
 * elements. The expected paths are exact: scale, order and direction of drawing all count.
 */
#include "tests/harness/defaults_layout.h"
#include "tests/harness/dxb_bytes.h"
#include "tests/harness/faults.h"

#include <set>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using texts = std::vector<std::string>;

/// Whatever stands between `before` and the next `after`.
texts all_between(const std::string& text, const std::string& before, const std::string& after) {
    texts found;
    // The search resumes at the start of the piece just found, so a `before` inside that piece is
    // found as well.
    for (auto at = text.find(before); at != std::string::npos; at = text.find(before, at)) {
        at += before.size();
        // Without a further `after` the length is huge, and `substr` cuts it down to the rest of
        // the text.
        found.push_back(text.substr(at, text.find(after, at) - at));
    }
    return found;
}

std::string group(const std::string& svg, const std::string& name) {
    // Ends at the first closing tag, so the group must hold no group of its own. A missing group
    // makes `at` throw, which fails the test.
    return all_between(svg, "<g id=\"" + name + "\">", "</g>").at(0);
}

texts paths_of(const std::string& svg) {
    // The space before the d keeps attributes such as id from matching.
    return all_between(group(svg, "plan"), " d=\"", "\"");
}

texts legend_of(const std::string& svg) {
    texts names;
    // The opening tag is left unfinished to allow for attributes; what remains of it is cut off up
    // to its '>'.
    for (const std::string& element : all_between(group(svg, "legend"), "<text", "</text>"))
        names.push_back(element.substr(element.find('>') + 1));
    return names;
}

std::string line_on(const std::string& layer) {
    return dxb_layer_item(layer) + dxb_item(1, {0, 0, 1, 1});
}

class qorsvg : public scratch_test {
public:
    std::string picture_of(const texts& drawings) const {
        texts args;
        for (const std::string& items : drawings) {
            // The count of arguments so far gives the names 0.dxb, 1.dxb and so on, in the order
            // of `drawings`.
            args.push_back(std::to_string(args.size()) + ".dxb");
            write_file(args.back(), dxb_file(items));
        }
        args.emplace_back("plan.svg");
        const run_result result = run_program("qorsvg", args);
        EXPECT_EQ(result.exit_code, 0) << result;
        return read_file("plan.svg");
    }
};

// The longer side of a plan is 7200 units, and its north-west corner lies at (280, 280).
TEST_F(qorsvg, draws_north_up_and_lines_over_faces_wherever_the_site_lies) {
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {500000.0, 4100000.0}}) {
        // The site is 2 wide and 1 high, so one unit of the drawing becomes 7200 / 2 = 3600 in the
        // picture. The road starts in the south-west, at 280 + 3600 = 3880 down, and its two lines
        // join into one path.
        const std::string road = dxb_layer_item("ROAD") + dxb_item(21, {x, y, 5, x + 1, y + 1, 9}) +
                                 dxb_item(1, {x + 1, y + 1, x + 2, y + 1});
        // A solid gives its corners in zigzag order, so the outline has to swap the last two. The
        // pad is passed after the road but expected before it, as faces lie under lines.
        const std::string pad =
            dxb_layer_item("PAD") + dxb_item(11, {x, y + 1, x + 1, y + 1, x, y, x + 1, y});
        EXPECT_THAT(paths_of(picture_of({road, pad})),
                    ElementsAre("m280 280l3600 0l0 3600l-3600 0z", "m280 3880l3600-3600l3600 0"));
    }
}

TEST_F(qorsvg, turns_all_faces_one_way_so_that_none_cuts_a_hole_in_another) {
    // The same triangle twice, in opposite directions, and each with a different corner repeated
    // as its fourth. Both must come out as the same three-cornered path; under the nonzero fill
    // rule opposite directions would cancel out.
    const std::string svg = picture_of({dxb_item(22, {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}) +
                                        dxb_item(22, {0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0})});
    EXPECT_THAT(paths_of(svg), ElementsAre("m280 280l7200 0l-7200 7200zm0 0l7200 0l-7200 7200z"));
}

TEST_F(qorsvg, gives_each_layer_its_own_colour_and_lists_a_series_by_number) {
    // Twelve names but eleven layers, since A comes twice. The last one tests the escaping of
    // markup and a byte that is not valid UTF-8 by itself.
    const texts names{"R10", "A", "R2", "B", "C", "D", "E", "F", "G", "R1", "A", "<&>\xE9"};
    std::string items;
    for (const std::string& name : names)
        items += line_on(name);
    const std::string svg = picture_of({items});

    EXPECT_THAT(legend_of(svg), ElementsAre("R1", "R2", "R10", "A", "B", "C", "D", "E", "F", "G",
                                            "&lt;&amp;&gt;&#xFFFD;"));
    const texts in_legend = all_between(group(svg, "legend"), "stroke=\"", "\"");
    EXPECT_EQ(std::set(in_legend.begin(), in_legend.end()).size(), 11U);
    // Each colour is expected once in the plan too, so both lines on A must share one element.
    EXPECT_THAT(all_between(group(svg, "plan"), "stroke=\"", "\""),
                testing::UnorderedElementsAreArray(in_legend));
}

TEST_F(qorsvg, fits_drawings_of_no_size_and_of_any_size) {
    EXPECT_THAT(paths_of(picture_of({""})), ElementsAre());
    // A line without length gives an extent of zero, by which no scale can be divided.
    EXPECT_THAT(paths_of(picture_of({dxb_item(1, {7, 7, 7, 7})})), ElementsAre("m280 280l0 0"));
    // The width, 2e308, is beyond the largest double, so subtracting the ends directly would give
    // infinity.
    EXPECT_THAT(paths_of(picture_of({dxb_item(1, {-1e308, 0, 1e308, 0})})),
                ElementsAre("m280 280l7200 0"));
}

TEST_F(qorsvg, a_project_lists_every_range_with_its_limits_and_adds_the_faults) {
    ASSERT_EQ(run_program("qornew", {"site"}).exit_code, 0);
    const std::filesystem::path options = drive('c') / "qor/p/site/site.dft";
    std::string bytes = read_file(options);
    namespace layout = defaults_layout;
    // The kind of range follows the 32 characters of the fault layer's name, and the count of
    // ranges comes right behind it: 16 bits each, here kind 1 and count 3.
    constexpr int kind_at = layout::tin + layout::tin_fields::fault_layer + 32;
    bytes.replace(kind_at, 4, bytes_of(std::int16_t{1}, std::int16_t{3}));
    write_file(options, bytes);
    write_file("northflt.bin", fault_file_bytes({{1, "S", "creek", {{0, 0, 1}, {1, 1, 2}}}}));
    // Faces on the first and third range only; the second must be listed all the same.
    const std::string faces =
        dxb_layer_item("TIN-RNG1") + dxb_item(22, {0, 0, 6, 1, 0, 6, 1, 1, 6, 1, 1, 6}) +
        dxb_layer_item("TIN-RNG3") + dxb_item(22, {0, 0, 20, 1, 1, 20, 0, 1, 20, 0, 1, 20});
    write_file("faces.dxb", dxb_file(faces));

    const run_result result = run_program(
        "qorsvg", {"-u", "ft", "northflt.bin", options.string(), "faces.dxb", "plan.svg"});
    ASSERT_EQ(result.exit_code, 0) << result;
    const std::string svg = read_file("plan.svg");
    // The prototype's first three ranges, the empty second among them with its swatch.
    EXPECT_THAT(legend_of(svg), ElementsAre("TIN-RNG1  0 to 5", "TIN-RNG2  5 to 10",
                                            "TIN-RNG3  10 to 15", "TIN-FLT"));
    EXPECT_EQ(all_between(group(svg, "legend"), "h240v140H", "z").size(), 3U);
    // The fault runs from the south-west to the north-east corner of the unit square.
    EXPECT_THAT(paths_of(svg), testing::Contains("m280 7480l7200-7200"));
    EXPECT_THAT(svg, HasSubstr(">0.2 ft</text>"));

    // Only the kind changes, to 0, and the count stays 3. This run gets neither a fault file nor a
    // unit, so `TIN-FLT` is gone and the length is in metres.
    bytes.replace(kind_at, 2, bytes_of(std::int16_t{0}));
    write_file(options, bytes);
    ASSERT_EQ(run_program("qorsvg", {options.string(), "faces.dxb", "plan.svg"}).exit_code, 0);
    EXPECT_THAT(legend_of(read_file("plan.svg")),
                ElementsAre("TIN-RNG1  0 to 5 % slope", "TIN-RNG2  5 to 10 % slope",
                            "TIN-RNG3  10 to 15 % slope"));
    EXPECT_THAT(read_file("plan.svg"), HasSubstr(">0.2 m</text>"));
}

TEST_F(qorsvg, fails_with_a_message_and_harms_no_drawing) {
    const std::string good = dxb_file(line_on("A"));
    write_file("good.dxb", good);
    // The layer item ends at byte 25 and the line begins there; the cut at 30 falls inside the
    // line, and the message names where that item starts.
    write_file("cut.dxb", good.substr(0, 30));
    const std::pair<texts, const char*> cases[] = {
        {{"plan.svg"},
         "Usage: qorsvg [-u <unit>] [<project>.dft] [<surface>flt.bin] <in.dxb>... "
         "<out.svg>"},
        {{"-u"}, "Usage:"},
        {{"good.dxb", "good.dxb"}, "Usage:"},
        {{"none.dxb", "plan.svg"}, "Unable to open <none.dxb>."},
        {{"good.dxb", "cut.dxb", "plan.svg"}, "Unable to read <cut.dxb>: cut short at byte 25."},
        {{"good.dxb", "full.svg"}, "Unable to write <full.svg>."},
    };
    for (const auto& [args, text] : cases) {
        // The limit of 100 bytes binds only the program, and makes the writing of full.svg fail.
        const run_result result = run_program("qorsvg", args, {.largest_file = 100});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_THAT(result.err, HasSubstr(text));
    }
    // Two drawings without a picture must not turn the last one into the output.
    EXPECT_EQ(read_file("good.dxb"), good);
    EXPECT_FALSE(std::filesystem::exists("plan.svg"));
}

} // namespace
} // namespace qor::test
