/*
 * Runs small drawings through the DXF reader and writer as whole files: a drawing is written to
 * disk, opened, skipped to its entities and read one entity at a time until none is left. Each
 * read fills the current entity buffer, which the writer and the field functions then work on.
 * Text and binary forms are both covered, and so are damaged drawings, which end the process with
 * code 1, and files that do not open at all.
 */
#include "programs/tembris/dxf_file.h"
#include "tests/harness/printed.h"
#include "tests/programs/tembris/drawings.h"

#include <limits>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;

class dxf : public scratch_test {
protected:
    // ASSERT works only in a function that returns nothing, and it leaves just this one: a test
    // goes on after a failed open.
    void open(const std::string& drawing) {
        write_file("in.dxf", drawing);
        ASSERT_TRUE(dxf_open(files, "in.dxf"));
        ASSERT_TRUE(dxf_skip_to_entities(files, dxf_header::skipped));
    }

    std::vector<dxf_type> types_in(const std::string& drawing) {
        open(drawing);
        std::vector<dxf_type> types;
        // An unknown type arrives as `other` and goes into the list. Only an empty result ends the
        // loop.
        while (const std::optional<dxf_type> type = dxf_read_entity(files))
            types.push_back(*type);
        return types;
    }

    /// The bytes of the output after every entity has been read and written.
    std::string copy_of(const std::string& drawing, dxf_form form, dxf_header header) {
        write_file("in.dxf", drawing);
        EXPECT_TRUE(dxf_open(files, "in.dxf", "out.dxf", form));
        EXPECT_TRUE(dxf_skip_to_entities(files, header));
        while (dxf_read_entity(files))
            EXPECT_TRUE(dxf_write_entity(files, 0));
        EXPECT_TRUE(dxf_close(files));
        return read_file("out.dxf");
    }

    // This is the buffer the last dxf_read_entity filled, as long as no other has been selected
    // since.
    dxf_entity_buffer& entity() { return files.buffers.current(); }

    dxf_files files;
};

TEST_F(dxf, writes_the_common_groups_first_and_leaves_out_what_the_type_has_not) {
    // The groups are shuffled on purpose. Groups 5, 11, 264, 999 and those above 1000 must vanish,
    // and 66 is spelled 1.0 to show that a whole number with a decimal point passes as an integer.
    const std::string drawing = dxf_drawing(
        "0 INSERT 5 1F 20 2.25 10 -1.5 2 TREE 230 1 220 0 210 0 39 3 38 4 62 7 6 DASHED 8 PARK "
        "66 1.0 67 1 999 remark 1001 APP 1030 9 1032 9 264 X 11 5");
    // Nothing stands before or after the entity, because the header was skipped and copy_of writes
    // entities only, so ENDSEC and EOF are absent.
    EXPECT_EQ(copy_of(drawing, dxf_form::text, dxf_header::skipped),
              "  0\r\nINSERT\r\n 67\r\n     1\r\n  8\r\nPARK\r\n  6\r\nDASHED\r\n"
              " 62\r\n7\r\n 38\r\n4.000000\r\n"
              " 39\r\n3.000000\r\n210\r\n0.000000\r\n220\r\n0.000000\r\n230\r\n1.000000\r\n"
              " 66\r\n     1\r\n  2\r\nTREE\r\n 10\r\n-1.500000\r\n 20\r\n2.250000\r\n");
}

TEST_F(dxf, finds_the_section_itself_and_keeps_no_group_of_unknown_entities_but_the_common_ones) {
    // Decoys come first: ENTITIES as a remark, a layer, a header value and a block name, and once
    // right after a layer called SECTION. Only a group 2 that follows "0 SECTION", with remarks
    // allowed between, may count. Later, "10 junk" must not be parsed in an unknown entity, and
    // lower-case "line" is unknown too.
    const std::string words =
        "999 ENTITIES 0 SECTION 2 HEADER 9 $CLAYER 8 ENTITIES 9 $X 2 ENTITIES 0 ENDSEC "
        "0 SECTION 2 BLOCKS 0 BLOCK 2 ENTITIES 0 CIRCLE 8 SECTION 2 ENTITIES 0 ENDBLK 0 ENDSEC "
        "0 SECTION 999 now 2 ENTITIES 999 LINE 0 VIEWPORT 8 ENDSEC 10 junk 0 POINT 1000 ENDSEC "
        "0 line 0 LWPOLYLINE 90 0 0 3DFACE 0 DIMENSION 0 ENDSEC 0 SECTION 2 OBJECTS 0 LINE";
    for (const std::string& drawing :
         {dxf_lines(words), dxf_lines(words, "\r\n"), "\xef\xbb\xbf" + dxf_lines(words)}) {
        EXPECT_THAT(types_in(drawing),
                    ElementsAre(dxf_type::other, dxf_type::point, dxf_type::other, dxf_type::other,
                                dxf_type::face_3d, dxf_type::dimension));
        // Reading again after the end must not run on into OBJECTS, where a LINE is waiting.
        EXPECT_FALSE(dxf_read_entity(files));
    }
}

TEST_F(dxf, binary_values_are_skipped_by_their_true_size_and_the_header_is_copied_as_it_is) {
    // Each group has a value of another kind: text, double, 32-bit or 16-bit integer, or a chunk
    // led by its length. One wrong size would make the next code be read from the middle of a
    // value. The chunk needs its explicit 4, since a plain literal would stop at the first zero
    // byte.
    const std::string others =
        binary_text(5, "1F") + binary_number(140, 2.5) + binary_number(90, std::int32_t{0}) +
        binary_number(170, std::int16_t{0}) + binary_text(1001, "APP") + binary_number(1030, 0.0) +
        binary_number(1032, 0.0) + binary_number(1070, std::int16_t{0}) +
        binary_number(1071, std::int32_t{0}) + binary_code(1004) + std::string{"\3\0\0\0", 4};
    // The first ENTITIES does not follow a SECTION directly, so it belongs to the header and is
    // copied with it.
    const std::string header = binary_dxf_start + binary_text(0, "SECTION") +
                               binary_text(2, "TABLES") + binary_text(2, "ENTITIES") + others +
                               binary_text(0, "SECTION") + binary_text(2, "ENTITIES");
    const std::string name = binary_text(0, "VERTEX");
    // These already stand in the order in which they are written, so the output can be compared
    // byte for byte.
    const std::string groups = binary_text(8, "PARK") + binary_number(62, std::int16_t{-3}) +
                               binary_number(10, 500000.123456789);
    const std::string drawing =
        header + binary_text(0, "VIEWPORT") + name + others + groups + binary_text(0, "ENDSEC");

    EXPECT_EQ(copy_of(drawing, dxf_form::binary, dxf_header::copied),
              header + binary_text(0, "VIEWPORT") + name + groups);
    // The same input is still on disk. A binary header cannot go into a text drawing unchanged, so
    // the skip must fail.
    ASSERT_TRUE(dxf_open(files, "in.dxf", "out.dxf", dxf_form::text));
    EXPECT_FALSE(dxf_skip_to_entities(files, dxf_header::copied));
}

TEST_F(dxf, a_damaged_drawing_ends_the_run_and_says_where) {
    // The start takes 22 bytes, SECTION 9, ENTITIES 10 and POINT 7, so code 10 is byte 49 and its
    // double ends at byte 57. Cutting at 52 therefore splits the double, and a code added after
    // the point is byte 58.
    const std::string binary_point = binary_text(0, "POINT") + binary_number(10, 1.0);
    const std::vector<std::pair<std::string, std::string>> cases{
        {dxf_lines("0 SECTION 2 HEADER 0 ENDSEC 0 EOF"), "Bad Entity.\n"},
        {dxf_lines("0 SECTION 2 ENTITIES 0 POINT 10 1"), "Bad Entity.\n"},
        {dxf_lines("0 SECTION 2 ENTITIES 0 POINT 10 1 0 ENDS"), "Bad Entity.\n"},
        {dxf_drawing("0 POINT 0 SECTION 2 OBJECTS"), "Bad Entity.\n"},
        {"Dear Sir,\nthe drawing follows.\n", "Bad Entity. Line 1: not a group code."},
        {dxf_drawing("0 POINT 10 20 2.5"), "Line 9: not a group code."},
        {dxf_drawing("0 POINT 10 1,5"), "Line 8: not a number."},
        {dxf_drawing("0 POINT 10 nan"), "Line 8: not a number."},
        {dxf_drawing("0 VERTEX 70 1.5"), "Line 8: not an integer."},
        {dxf_drawing("0 POINT 8 " + std::string(70000, 'A')), "Line 8: too long."},
        {binary_dxf_drawing(binary_point).substr(0, 52), "Bad Entity.\n"},
        {binary_dxf_drawing(binary_point + binary_code(200)), "Byte 58: not a group code."},
        {binary_dxf_drawing(binary_text(8, std::string(70000, 'A'))), "too long."},
        {binary_dxf_drawing(binary_point +
                            binary_number(20, std::numeric_limits<double>::infinity())),
         "not a number."},
    };
    // EXPECT_EXIT runs the reading in a child process, so the exit does not end the tests. The
    // message is cut to 80 characters because some drawings hold 70000.
    for (const auto& [drawing, complaint] : cases)
        EXPECT_EXIT(types_in(drawing), ExitedWithCode(1), complaint) << drawing.substr(0, 80);
}

TEST_F(dxf, does_not_open_what_holds_no_drawing) {
    write_file("empty.dxf", "");
    // Twenty bytes stop just before the last two of the binary start.
    write_file("short.dxf", binary_dxf_start.substr(0, 20));
    for (const char* path : {"missing.dxf", "empty.dxf", "short.dxf"}) {
        EXPECT_FALSE(dxf_open(files, path)) << path;
        EXPECT_FALSE(dxf_skip_to_entities(files, dxf_header::skipped));
    }
}

TEST_F(dxf, fields_are_reached_by_type_and_group) {
    open(dxf_drawing("0 LINE 10 1 20 2 5 A0 30 3 11 4 21 5 220 6 230 7"));
    ASSERT_EQ(dxf_read_entity(files), dxf_type::line);
    EXPECT_EQ(dxf_get_field(entity(), dxf_type::line, field::z), 3);
    EXPECT_EQ(dxf_get_field(entity(), dxf_type::line, field::end_y), 5);
    // The type passed in must be that of the entity in the buffer, so a line asked for as a point
    // gives nothing.
    EXPECT_FALSE(dxf_get_field(entity(), dxf_type::point, field::z));
    EXPECT_FALSE(dxf_get_field(entity(), dxf_type::line, field::elevation));
    EXPECT_FALSE(dxf_get_field(entity(), dxf_type::line, field::name));

    EXPECT_FALSE(dxf_set_field(entity(), dxf_type::line, field::bulge, 1));
    // Group 10 holds a double, and asking for it as an int is refused rather than converted.
    EXPECT_FALSE(dxf_set_field(entity(), dxf_type::line, dxf_field<int>{10}, 1));
    EXPECT_FALSE(dxf_set_field(entity(), static_cast<dxf_type>(18), field::layer, "A"));
    // Setting nothing empties the field and counts as success, while its neighbour 220 keeps its
    // 6.
    EXPECT_TRUE(dxf_set_field(entity(), dxf_type::line, dxf_field<double>{230}, std::nullopt));
    EXPECT_FALSE(dxf_get_field(entity(), dxf_type::line, dxf_field<double>{230}));
    EXPECT_EQ(dxf_get_field(entity(), dxf_type::line, dxf_field<double>{220}), 6);
}

TEST_F(dxf, every_entity_starts_from_the_template) {
    EXPECT_TRUE(dxf_set_default(files.buffers, field::layer, "PLAIN"));
    EXPECT_FALSE(dxf_set_default(files.buffers, field::x, 1));
    open(dxf_drawing("0 SOLID 8 OWN 10 1 0 SOLID 33 2.5"));
    dxf_read_entity(files);
    // Selecting returns the number of the buffer used before, here 0. The second SOLID goes into
    // buffer 4, and the first stays untouched in 0.
    EXPECT_EQ(dxf_select_buffer(files.buffers, 4), 0);
    dxf_read_entity(files);
    EXPECT_EQ(dxf_get_field(files.buffers[0], dxf_type::solid, field::layer), "OWN");
    // Neither OWN nor the x of the first SOLID shows up here. The dump has its own numbering:
    // group 33 appears as field 12.
    EXPECT_EQ(printed_by([&] { dxf_dump_entity(files.buffers, 4); }).out,
              "New Entity: SOLID\nField:  12 Val: 2.500000\nField:  68 Val: PLAIN\n");

    dxf_select_buffer(files.buffers, dxf_buffers::template_number);
    EXPECT_FALSE(dxf_reset_buffer(files.buffers));
    for (const int number : {-1, 8})
        EXPECT_EXIT(dxf_select_buffer(files.buffers, number), ExitedWithCode(1),
                    "Invalid entity buffer number.");
}

} // namespace
} // namespace qor::test
