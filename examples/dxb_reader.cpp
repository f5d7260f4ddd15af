/*
 * Turns the bytes of a DXB file into a list of drawing items in one forward pass. Behind the
 * sentinel and a number mode, parse reads a code byte and hands it to read_item, which takes the
 * fields of that item. Layer and colour codes yield no item but change state that add copies into
 * the items after them. Bad input ends the pass with dxb_error, so no partial drawing is returned.
 */
#include "examples/dxb_reader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qor {
namespace {

using namespace std::string_view_literals;

// The sv suffix counts the closing zero byte too, 19 bytes in all; a view made from the plain
// literal would stop in front of it.
constexpr std::string_view sentinel = "AutoCAD DXB 1.0\r\n\x1A\0"sv;
constexpr std::int16_t real_numbers = 1;

enum class item_code : std::uint8_t {
    end = 0,
    line = 1,
    solid = 11,
    seqend = 17,
    polyline = 19,
    vertex = 20,
    line3d = 21,
    face3d = 22,
    layer = 129,
    number_mode = 135,
    colour = 136,
};

class dxb_parser {
public:
    explicit dxb_parser(std::string_view bytes) : bytes_{bytes} {}

    drawing parse() {
        if (!bytes_.starts_with(sentinel)) throw dxb_error{"not a DXB drawing"};
        take(sentinel.size());
        if (next_code() != item_code::number_mode) fail("no number mode");
        read_number_mode();
        for (item_code code = next_code(); code != item_code::end; code = next_code())
            read_item(code);
        if (position_ != bytes_.size()) fail("more behind the end mark");
        return std::move(items_);
    }

private:
    void read_item(item_code code) {
        switch (code) {
        // Braces evaluate their elements from left to right, so the points are read in file order.
        // Plain function arguments have no such order.
        case item_code::line: return add(item_kind::line, {xy(), xy()});
        case item_code::solid: return add(item_kind::solid, {xy(), xy(), xy(), xy()});
        case item_code::line3d: return add(item_kind::line3d, {xyz(), xyz()});
        case item_code::face3d: return add(item_kind::face3d, {xyz(), xyz(), xyz(), xyz()});
        case item_code::polyline: return read_polyline();
        case item_code::layer: return read_layer();
        case item_code::number_mode: return read_number_mode();
        case item_code::colour: colour_ = number<std::int16_t>(); return;
        case item_code::vertex:
        case item_code::seqend: fail("a piece of a polyline on its own");
        default: fail("unknown item " + std::to_string(static_cast<int>(code)));
        }
    }

    void read_polyline() {
        // The item goes in first, with the layer and colour now in force. Nothing else is added
        // before seqend, so back() stays this polyline.
        add(item_kind::polyline, {});
        items_.back().closed = number<std::int16_t>() != 0;
        for (item_code code = next_code(); code != item_code::seqend; code = next_code()) {
            if (code != item_code::vertex) fail("a polyline without its end");
            items_.back().points.push_back(xy());
        }
    }

    void read_layer() {
        layer_.clear();
        for (char letter = number<char>(); letter != '\0'; letter = number<char>())
            layer_ += letter;
    }

    void read_number_mode() {
        if (number<std::int16_t>() != real_numbers) fail("not in real numbers");
    }

    void add(item_kind kind, std::vector<point3> points) {
        items_.push_back({kind, layer_, std::move(points), false, colour_});
    }

    point3 xy() { return {coordinate(), coordinate()}; }
    point3 xyz() { return {coordinate(), coordinate(), coordinate()}; }

    double coordinate() {
        const auto value = number<double>();
        if (!std::isfinite(value)) fail("a coordinate that is no number");
        return value;
    }

    item_code next_code() {
        // An error names the byte where the latest code stands, not the field that failed.
        item_start_ = position_;
        return number<item_code>();
    }

    template <class Number> Number number() {
        Number value{};
        // Copied because a field may start at any byte, unaligned for its type. The bytes count in
        // the host's own order.
        std::memcpy(&value, take(sizeof value), sizeof value);
        return value;
    }

    const char* take(std::size_t count) {
        // position_ never passes the size, so this difference cannot wrap round, as a sum with a
        // huge count could.
        if (bytes_.size() - position_ < count) fail("cut short");
        position_ += count;
        return bytes_.data() + position_ - count;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw dxb_error{what + " at byte " + std::to_string(item_start_)};
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t item_start_ = 0;
    std::string layer_ = "0";
    std::optional<int> colour_;
    drawing items_;
};

} // namespace

drawing parse_dxb(std::string_view bytes) {
    return dxb_parser{bytes}.parse();
}

} // namespace qor
