/*
 * Feeds `parse_dxb` with drawings built in memory and checks the items it returns or the
 * `dxb_error` it throws. One drawing with many kinds of item serves two tests: whole, it must
 * yield the expected list, and cut off at any shorter length it must be refused.
 */
#include "examples/dxb_reader.h"

#include "tests/harness/dxb_bytes.h"

#include <cmath>
#include <sstream>

namespace qor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string every_item() {
    // The order matters: the first line precedes any layer or colour, and colour 5 is set after
    // the face but before the second layer, so the expected items show how far each setting
    // reaches.
    return dxb_file(
        dxb_item(1, {1, 2, 3, 4}) + dxb_layer_item("TIN") + dxb_item(21, {1, 2, 3, 4, 5, 6}) +
        dxb_item(22, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) + dxb_word_item(136, 5) +
        dxb_item(11, {1, 2, 3, 4, 5, 6, 7, 8}) + dxb_layer_item("EDGE") + dxb_word_item(19, 1) +
        dxb_item(20, {1, 2}) + dxb_item(20, {3, 4}) + dxb_item(17));
}

auto is_item(item_kind kind, const char* layer, const char* points, bool closed = false,
             std::optional<int> colour = {}) {
    const auto as_text = [](const std::vector<point3>& list) {
        // The stream keeps its default of six significant digits, so points that differ only
        // beyond those compare as equal.
        std::ostringstream text;
        for (const point3& p : list)
            text << '(' << p.x << ' ' << p.y << ' ' << p.z << ')';
        return text.str();
    };
    return testing::FieldsAre(kind, layer, testing::ResultOf(as_text, points), closed, colour);
}

TEST(dxb_reader, reads_every_kind_of_item) {
    EXPECT_TRUE(parse_dxb(dxb_file("")).empty());
    EXPECT_THAT(
        parse_dxb(every_item()),
        ElementsAre(is_item(item_kind::line, "0", "(1 2 0)(3 4 0)"),
                    is_item(item_kind::line3d, "TIN", "(1 2 3)(4 5 6)"),
                    is_item(item_kind::face3d, "TIN", "(1 2 3)(4 5 6)(7 8 9)(10 11 12)"),
                    is_item(item_kind::solid, "TIN", "(1 2 0)(3 4 0)(5 6 0)(7 8 0)", false, 5),
                    is_item(item_kind::polyline, "EDGE", "(1 2 0)(3 4 0)", true, 5)));
}

TEST(dxb_reader, refuses_a_drawing_cut_short_anywhere) {
    const std::string whole = every_item();
    // Some cuts fall between two items, where only the end mark tells that something is missing.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(parse_dxb(whole.substr(0, size)), dxb_error) << size;
}

TEST(dxb_reader, says_what_is_wrong_and_where) {
    // Bytes count from 0: the header takes 19 and the number mode 3, so the first item lies at 22.
    const std::pair<std::string, const char*> cases[] = {
        {"0\r\nSECTION\r\n", "not a DXB drawing"},
        {dxb_file("").erase(19, 3), "no number mode at byte 19"},
        {dxb_file(dxb_word_item(135, 0)), "not in real numbers at byte 22"},
        {dxb_file(dxb_item(3, {0, 0, 1})), "unknown item 3 at byte 22"},
        {dxb_file(dxb_item(20, {0, 0})), "a piece of a polyline on its own"},
        {dxb_file(dxb_word_item(19, 0) + dxb_item(20, {0, 0})), "a polyline without its end"},
        {dxb_file(dxb_item(1, {0, 0, NAN, 0})), "a coordinate that is no number"},
        {dxb_file("") + '\0', "more behind the end mark"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { parse_dxb(c.first); }, ThrowsMessage<dxb_error>(HasSubstr(c.second)));
}

} // namespace
} // namespace qor::test
