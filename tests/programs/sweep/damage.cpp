/*
 * Turns the bytes of one input into a damaged copy, with a few words that tell what was done to
 * it. damaged() picks the kind of damage from the round and a draw, and sends text and binary
 * input different ways. The functions that change something first collect the offsets worth
 * hitting with places_where and then draw among them. All draws come from the caller's generator,
 * so one draw more or less shifts everything chosen after it.
 */
#include "tests/programs/sweep/damage.h"

#include "platform/text.h"
#include "tests/harness/project.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qor::test {
namespace {

using places = std::vector<std::size_t>;

// clang-format off
const std::vector<double> awkward_reals{
    NAN, INFINITY, -INFINITY, 1.7e308, -1.7e308, 1e155, 1e20, -1e20, 3e9, 1e-9, 5e-324, 0, -1};
const std::vector<std::int32_t> awkward_integers{
    0, 1, 2, 3, 8, 28, 192, 255, 32767, 32768, 65535, -1, -2, INT32_MAX, INT32_MAX - 30, INT32_MIN};
const std::vector<std::string> awkward_words{
    "nan", "inf", "-inf", "1e308", "-1e308", "1e999", "1e155", "1e20", "1e-320", "0.000000001", "0",
    "-1", "32768", "2147483647", "-2147483648", "99999999999", "100000000000000000000", "%s%n", "",
    std::string(308, '9'), '-' + std::string(308, '9'), std::string(5000, '7')};
// clang-format on

template <class Choices> auto one_of(const Choices& choices, std::mt19937& random) {
    return choices[random() % choices.size()];
}

/// The places before `end` that `fit`; the start of the file when none does.
template <class Test> places places_where(std::size_t end, Test fit) {
    places found;
    for (std::size_t at = 0; at < end; ++at)
        if (fit(at)) found.push_back(at);
    // The braces make a list holding the one offset 0. With parentheses it would be empty, and the
    // modulo in one_of and place_among would divide by zero.
    return found.empty() ? places{0} : found;
}

/// Half of the time one of the first, since the head of a file decides the most.
std::size_t place_among(const places& all, std::mt19937& random) {
    return all[random() % (random() % 2 ? all.size() : std::min<std::size_t>(all.size(), 16))];
}

damage cut_short(const std::string& bytes, std::mt19937& random) {
    const std::size_t size = random() % bytes.size();
    return {formatted("cut to %zu bytes", size), bytes.substr(0, size)};
}

damage change_bytes(std::string bytes, std::mt19937& random) {
    const places used = places_where(bytes.size(), [&](std::size_t at) { return bytes[at] != 0; });
    std::string what = "changed at";
    for (unsigned count = 1U << random() % 4; count > 0; --count) {
        const std::size_t at = place_among(used, random);
        // Either a new byte or one flipped bit: '0' (0x30) with bit 3 flipped becomes '8' (0x38),
        // so a digit can stay a digit.
        bytes[at] = static_cast<char>(random() % 2 ? random() : bytes[at] ^ (1U << random() % 8));
        what += formatted(" %zu", at);
    }
    return {what, bytes};
}

/// Another field's value makes points coincide and chains run in circles.
template <class Number>
damage change_field(std::string bytes, const places& fields, Number awkward, std::mt19937& random) {
    const std::size_t at = place_among(fields, random);
    // The other field is read before anything is overwritten. It may be the same field, and then
    // nothing changes.
    const Number value = random() % 3 ? awkward : number_at<Number>(bytes, one_of(fields, random));
    bytes.replace(at, sizeof value, bytes_of(value));
    return {formatted("%.12g in the %zu bytes at %zu", double(value), sizeof value, at), bytes};
}

damage change_real(const std::string& bytes, std::mt19937& random) {
    // Tries every offset, aligned or not, since the layout is not known here. Zero and NaN fail
    // the range.
    const places reals = places_where(bytes.size(), [&](std::size_t at) {
        const double size = std::abs(number_at<double>(bytes, at));
        return size > 0.001 && size < 1e7;
    });
    return change_field(bytes, reals, one_of(awkward_reals, random), random);
}

template <class Integer> damage change_integer(const std::string& bytes, std::mt19937& random) {
    const places integers = places_where(bytes.size(), [&](std::size_t at) {
        const Integer value = number_at<Integer>(bytes, at);
        // With the low byte first, 00 05 00 00 reads as 1280 although a field may only begin at
        // the 5, so a leading zero byte rules the place out. This passes over a true 256 as well.
        return bytes[at] != 0 && value > 0 && value <= std::ssize(bytes);
    });
    // In 16 bits the value wraps: 65535 becomes -1 and INT32_MIN becomes 0.
    const auto awkward = static_cast<Integer>(one_of(awkward_integers, random));
    return change_field(bytes, integers, awkward, random);
}

/// Replaces a word or a line, according to what `parts` them.
damage change_piece(std::string text, std::string_view parts, std::mt19937& random) {
    const places starts = places_where(text.size(), [&](std::size_t at) {
        return parts.find(text[at]) == parts.npos &&
               (at == 0 || parts.find(text[at - 1]) != parts.npos);
    });
    const auto piece_at = [&](std::size_t at) {
        return text.substr(at, text.find_first_of(parts, at) - at);
    };
    // Text of separators alone gives place 0 and an empty piece there, so the new piece is
    // inserted.
    const std::size_t at = one_of(starts, random);
    const std::string piece =
        random() % 3 ? awkward_word(random) : piece_at(one_of(starts, random));
    text.replace(at, piece_at(at).size(), piece);
    return {formatted("\"%.30s\" (%zu bytes) at %zu", piece.c_str(), piece.size(), at), text};
}

} // namespace

damage damaged(std::string bytes, int round, std::mt19937& random) {
    if (round == 0) return {"missing"};
    if (round == 1) return {"empty", ""};
    const auto kind = random() % 10;
    if (round == 2 || kind == 0) return cut_short(bytes, random);
    if (kind <= 2) return change_bytes(bytes, random);
    // A NUL byte marks the input as binary. In text, kind 3 replaces a line and 4 to 9 a word; in
    // binary, 3 to 6 hit a double, 7 a 16-bit and 8 or 9 a 32-bit integer.
    if (bytes.find('\0') == bytes.npos)
        return change_piece(bytes, kind == 3 ? "\n" : " ,\r\n", random);
    if (kind <= 6) return change_real(bytes, random);
    return kind == 7 ? change_integer<std::int16_t>(bytes, random)
                     : change_integer<std::int32_t>(bytes, random);
}

std::string awkward_word(std::mt19937& random) {
    return one_of(awkward_words, random);
}

} // namespace qor::test
