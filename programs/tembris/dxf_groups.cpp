#include "programs/tembris/dxf_groups.h"

#include "platform/text.h"
#include "terrain/run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace qor {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view binary_title = "AutoCAD Binary DXF";
constexpr std::string_view binary_sentinel = "AutoCAD Binary DXF\r\n\x1a\0"sv;
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

/// In the binary form, this byte announces a code of 16 bits.
constexpr int long_code_escape = 255;
constexpr int colour_code = 62;
constexpr int section_name_code = 2;
constexpr int variable_name_code = 9;

/// How a binary value is stored: in so many bytes, up to a zero byte, or behind its own length.
enum class storage { terminated = -1, counted = -2, byte = 1, word = 2, dword = 4, qword = 8 };

struct code_range {
    int first;
    int last;
    storage value;
};

constexpr auto code_ranges = std::to_array<code_range>({
    {0, 9, storage::terminated},     {10, 59, storage::qword},
    {60, 79, storage::word},         {90, 99, storage::dword},
    {100, 109, storage::terminated}, {110, 149, storage::qword},
    {160, 169, storage::qword},      {170, 179, storage::word},
    {210, 239, storage::qword},      {270, 289, storage::word},
    {290, 299, storage::byte},       {300, 309, storage::terminated},
    {310, 319, storage::counted},    {320, 369, storage::terminated},
    {370, 389, storage::word},       {390, 399, storage::terminated},
    {400, 409, storage::word},       {410, 419, storage::terminated},
    {420, 429, storage::dword},      {430, 439, storage::terminated},
    {440, 459, storage::dword},      {460, 469, storage::qword},
    {470, 481, storage::terminated}, {999, 1003, storage::terminated},
    {1004, 1004, storage::counted},  {1005, 1009, storage::terminated},
    {1010, 1059, storage::qword},    {1060, 1070, storage::word},
    {1071, 1071, storage::dword},
});

/// The releases that name themselves in the header by these codes. Release 12 is AC1009.
struct release_code {
    std::string_view code;
    std::string_view name;
};

constexpr auto later_releases = std::to_array<release_code>({
    {"AC1012", "Release 13"},
    {"AC1014", "Release 14"},
    {"AC1015", "Release 2000"},
    {"AC1018", "Release 2004"},
    {"AC1021", "Release 2007"},
    {"AC1024", "Release 2010"},
    {"AC1027", "Release 2013"},
    {"AC1032", "Release 2018"},
});

constexpr int release_12_number = 1009;

bool is_after_release_12(std::string_view release) {
    if (!release.starts_with("AC")) return false;
    release.remove_prefix(2);
    int number = 0;
    const auto [rest, error] = std::from_chars(release.begin(), release.end(), number);
    return error == std::errc{} && rest == release.end() && number > release_12_number;
}

/// What the drawing names, for a release after 12.
std::string release_name(std::string_view release) {
    for (const release_code& known : later_releases)
        if (known.code == release) return std::string{known.name};
    if (release.empty()) return "a release after 12";
    return "a release after 12 (" + std::string{release} + ")";
}

std::optional<storage> storage_of(int code) {
    for (const code_range& range : code_ranges)
        if (range.first <= code && code <= range.last) return range.value;
    return std::nullopt;
}

/// The number at the end of `bytes`.
template <class Number> Number unpacked(std::string_view bytes) {
    return decode<Number>(std::as_bytes(std::span{bytes}).last<sizeof(Number)>());
}

template <class Number> void append_packed(std::string& bytes, Number value) {
    for (const std::byte byte : encode(value))
        bytes += static_cast<char>(byte);
}

void append_integer(std::string& text, int value, std::size_t width) {
    std::array<char, 11> digits;
    const std::size_t count =
        std::to_chars(digits.begin(), digits.end(), value).ptr - digits.data();
    for (; width > count; --width)
        text += ' ';
    for (std::size_t i = 0; i < count; ++i)
        text += digits[i];
}

/// Whether six decimals hold the number exactly, found without writing it out. When a whole
/// number of millionths divides back into it, those millionths are what six decimals give, as long
/// as a millionth is more than the spacing of doubles there, and they read back as the number.
bool six_decimals_hold(double number) {
    constexpr double millionths = 1e6;
    constexpr double fine_spacing_below = 0x1p33;
    return std::abs(number) < fine_spacing_below &&
           std::nearbyint(number * millionths) / millionths == number;
}

/// Six decimals, as readers of the format are used to, where they hold the number exactly;
/// elsewhere the fewest digits that read back as the same number, since what a drawing says in a
/// seventh decimal, such as on which side of the arbitrary-axis limit an extrusion lies, may
/// matter.
void append_number(std::string& text, double number) {
    const std::size_t start = text.size();
    append_real(text, number, 0, 6);
    if (six_decimals_hold(number) || parse_real(std::string_view{text}.substr(start)) == number)
        return;
    text.resize(start);
    std::array<char, 32> digits;
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

/// Half the lines of a drawing pass here, which makes `scan_int` and its std::optional too slow.
bool parse_code(std::string_view line, int& code) {
    const auto blank = [](char character) { return is_white_space(character); };
    const char* const end = line.data() + line.size();
    const auto [rest, error] =
        std::from_chars(std::find_if_not(line.data(), end, blank), end, code);
    return error == std::errc{} && std::all_of(rest, end, blank);
}

} // namespace

dxf_reader::dxf_reader(std::string_view path) : binary_{path, file_mode::read} {
    std::string start;
    const bool whole = append_bytes(start, binary_sentinel.size());
    const bool binary = start.starts_with(binary_title);
    if (!binary || !whole) binary_ = {};
    if (!binary && !start.empty()) text_ = text_reader{path};
    if (!is_open()) return;

    // Where every code has 16 bits, the upper byte of the first is 0, and so is the code itself.
    std::string first_code;
    long_codes_ = binary && append_bytes(first_code, 2) && first_code == std::string(2, '\0');
    rewind();
    const std::string release = header_release();
    if (long_codes_ || is_after_release_12(release))
        fatal_code(error_code::bad_entity,
                   formatted("The drawing <%.*s> is of %s; save it as Release 12 DXF.",
                             static_cast<int>(path.size()), path.data(),
                             release_name(release).c_str()));
    rewind();
}

void dxf_reader::rewind() {
    if (form() == dxf_form::text)
        text_.rewind();
    else if (!binary_.seek(std::ssize(binary_sentinel)))
        fatal_code(error_code::reading);
    lines_read_ = 0;
}

std::string dxf_reader::header_release() {
    // The header, if there is one, is the first section, and names the release first of all.
    bool in_section_head = false;
    bool in_header = false;
    bool release_next = false;
    while (advance()) {
        if (release_next) return group_.value;
        if (group_.code == 0) {
            if (in_header) break;
            in_section_head = group_.value == "SECTION";
        } else if (in_section_head && group_.code == section_name_code) {
            if (group_.value != "HEADER") break;
            in_section_head = false;
            in_header = true;
        } else if (in_header) {
            release_next = group_.code == variable_name_code && group_.value == "$ACADVER";
        }
    }
    return {};
}

bool dxf_reader::advance() {
    return form() == dxf_form::text ? read_text_group() : read_binary_group();
}

double dxf_reader::number() const {
    const std::optional<double> value =
        form() == dxf_form::text ? parse_real(group_.value) : unpacked<double>(group_.value);
    if (!value || !std::isfinite(*value)) refuse("not a number");
    return *value;
}

int dxf_reader::integer() const {
    if (form() == dxf_form::binary) return unpacked<std::int16_t>(group_.value);
    std::string_view digits = group_.value;
    const std::optional<int> value = scan_int(digits);
    // Some programs write every value with decimals.
    if (!value || (!digits.empty() && parse_real(group_.value) != *value)) refuse("not an integer");
    return *value;
}

bool dxf_reader::read_text_group() {
    if (!dxf_read_line(group_.raw_code)) return false;
    std::string_view digits = group_.raw_code;
    if (lines_read_ == 1 && digits.starts_with(byte_order_mark))
        digits.remove_prefix(byte_order_mark.size());
    if (!parse_code(digits, group_.code)) refuse("not a group code");
    return dxf_read_line(group_.value);
}

bool dxf_reader::dxf_read_line(std::string& line) {
    if (!text_.read_line(line)) return false;
    ++lines_read_;
    if (line.size() >= text_reader::longest_line) refuse("too long");
    return true;
}

bool dxf_reader::read_binary_group() {
    if (!read_binary_code()) return false;
    const std::optional<storage> stored = storage_of(group_.code);
    if (!stored) refuse("not a group code");

    std::string& value = group_.value;
    value.clear();
    if (stored == storage::counted)
        return append_bytes(value, 1) && append_bytes(value, unpacked<std::uint8_t>(value));
    if (stored != storage::terminated) return append_bytes(value, static_cast<int>(*stored));
    return dxf_read_string(value);
}

bool dxf_reader::read_binary_code() {
    group_.raw_code.clear();
    if (!long_codes_) {
        if (!append_bytes(group_.raw_code, 1)) return false;
        group_.code = unpacked<std::uint8_t>(group_.raw_code);
        if (group_.code != long_code_escape) return true;
    }
    if (!append_bytes(group_.raw_code, sizeof(std::int16_t))) return false;
    group_.code = unpacked<std::int16_t>(group_.raw_code);
    return true;
}

bool dxf_reader::append_bytes(std::string& bytes, std::size_t count) {
    const std::size_t held = bytes.size();
    bytes.resize(held + count);
    const std::size_t read = binary_.read(std::as_writable_bytes(std::span{bytes}).last(count));
    bytes.resize(held + read);
    return read == count;
}

bool dxf_reader::dxf_read_string(std::string& text) {
    for (char character = 0; read_value(binary_, character); text += character) {
        if (character == '\0') return true;
        if (text.size() >= text_reader::longest_line) refuse("too long");
    }
    return false;
}

void dxf_reader::refuse(const char* reason) const {
    const bool text = form() == dxf_form::text;
    const long long place = text ? lines_read_ : binary_.tell();
    fatal_code(error_code::bad_entity,
               formatted("Bad Entity. %s %lld: %s.", text ? "Line" : "Byte", place, reason));
}

dxf_writer::dxf_writer(std::string_view path, dxf_form form) {
    if (form == dxf_form::text) {
        text_ = text_writer{path};
        return;
    }
    binary_ = binary_file{path, file_mode::create};
    if (!write_characters(binary_, binary_sentinel)) binary_ = {};
}

void dxf_writer::put_code(int code) {
    if (form() == dxf_form::binary)
        return append_packed(gathered_, static_cast<std::uint8_t>(code));
    append_integer(gathered_, code, 3);
    gathered_ += '\n';
}

void dxf_writer::put(int code, std::string_view text) {
    put_code(code);
    gathered_.append(text) += form() == dxf_form::text ? '\n' : '\0';
}

void dxf_writer::put(int code, double number) {
    put_code(code);
    if (form() == dxf_form::binary) return append_packed(gathered_, number);
    append_number(gathered_, number);
    gathered_ += '\n';
}

void dxf_writer::put(int code, int integer) {
    put_code(code);
    if (form() == dxf_form::binary)
        return append_packed(gathered_, static_cast<std::int16_t>(integer));
    append_integer(gathered_, integer, code == colour_code ? 0 : 6);
    gathered_ += '\n';
}

void append_group(std::string& bytes, const dxf_group& group, dxf_form form) {
    if (form == dxf_form::text) {
        // Every group of a drawing that is copied passes here.
        bytes.append(group.raw_code) += '\n';
        bytes.append(group.value) += '\n';
        return;
    }
    bytes.append(group.raw_code).append(group.value);
    if (storage_of(group.code) == storage::terminated) bytes += '\0';
}

void dxf_writer::copy(const dxf_group& group) {
    append_group(gathered_, group, form());
}

bool dxf_writer::write_out() {
    const bool written =
        form() == dxf_form::text ? text_.write(gathered_) : write_characters(binary_, gathered_);
    gathered_.clear();
    return written;
}

bool dxf_writer::close() {
    return form() == dxf_form::text ? text_.close() : binary_.close();
}

} // namespace qor
