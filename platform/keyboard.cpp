#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "platform/text_file.h"

#include <string_view>
#include <utility>

namespace qor {
namespace {

constexpr char escape = '\033';
constexpr char rub_out = '\177';

/// How long the next byte of one key may take to arrive.
constexpr int sequence_milliseconds = 40;
constexpr std::size_t longest_sequence = 16;

constexpr scan_code function_key(int number) {
    return static_cast<scan_code>(static_cast<int>(scan_code::f1) + number - 1);
}

/// Each key with the sequences that follow Esc for it in xterm, tmux and the Linux console.
constexpr struct {
    scan_code scan;
    std::string_view sequences[4];
} known_keys[] = {
    {scan_code::up, {"[A", "OA"}},
    {scan_code::down, {"[B", "OB"}},
    {scan_code::right, {"[C", "OC"}},
    {scan_code::left, {"[D", "OD"}},
    {scan_code::home, {"[H", "OH", "[1~", "[7~"}},
    {scan_code::end, {"[F", "OF", "[4~", "[8~"}},
    {scan_code::insert, {"[2~"}},
    {scan_code::del, {"[3~"}},
    {scan_code::page_up, {"[5~"}},
    {scan_code::page_down, {"[6~"}},
    {scan_code::shift_tab, {"[Z"}},
    {function_key(1), {"OP", "[11~", "[[A"}},
    {function_key(2), {"OQ", "[12~", "[[B"}},
    {function_key(3), {"OR", "[13~", "[[C"}},
    {function_key(4), {"OS", "[14~", "[[D"}},
    {function_key(5), {"[15~", "[[E"}},
    {function_key(6), {"[17~"}},
    {function_key(7), {"[18~"}},
    {function_key(8), {"[19~"}},
    {function_key(9), {"[20~"}},
    {function_key(10), {"[21~"}},
};

/// Scan codes count along the rows of the keyboard.
constexpr struct {
    std::string_view small_letters;
    int first_scan_code;
} letter_rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

/// No more than one byte is read ahead, so the keys that we do not use stay for the next program.
std::optional<char> byte_ahead;

std::optional<char> take_byte() {
    return byte_ahead ? std::exchange(byte_ahead, std::nullopt) : read_input_byte(no_time_limit);
}

/// The next byte, if it follows at once and lies in this range.
std::optional<char> take_byte_in(char lowest, char highest) {
    if (!byte_ahead) byte_ahead = read_input_byte(sequence_milliseconds);
    if (!byte_ahead || *byte_ahead < lowest || *byte_ahead > highest) return std::nullopt;
    return take_byte();
}

bool skip_byte(char wanted) {
    return take_byte_in(wanted, wanted).has_value();
}

scan_code alt_key(char letter) {
    const char small = static_cast<char>(letter | ('a' - 'A'));
    for (const auto& row : letter_rows)
        if (const std::size_t place = row.small_letters.find(small); place != std::string::npos)
            return static_cast<scan_code>(row.first_scan_code + place);
    return scan_code::none;
}

/// Takes the rest of a sequence that has begun with Esc and `introducer`: parameters, then a
/// final character.
scan_code take_sequence(char introducer) {
    std::string sequence{introducer};
    if (introducer == '[' && skip_byte('[')) sequence += '[';
    while (const std::optional<char> parameter = take_byte_in(' ', '?'))
        if (sequence.size() < longest_sequence) sequence += *parameter;
    if (const std::optional<char> last = take_byte_in('@', '~')) sequence += *last;

    if (sequence == "O") return alt_key('O');
    for (const auto& key : known_keys)
        for (const std::string_view known : key.sequences)
            if (known == sequence) return key.scan;
    return scan_code::none;
}

key_press take_after_escape() {
    if (!byte_ahead) byte_ahead = read_input_byte(sequence_milliseconds);
    if (!byte_ahead) return {escape};
    const char next = *byte_ahead;
    const bool is_control = (next >= '\0' && next < ' ') || next == rub_out;

    key_press key;
    if (next == '[' || next == 'O') {
        byte_ahead.reset();
        return {.scan = take_sequence(next)};
    }
    if (next == '\t' && has_terminal() && environment("TERM") == "linux")
        key.scan = scan_code::shift_tab;
    else if (alt_key(next) != scan_code::none)
        key.scan = alt_key(next);
    // On a terminal it is Alt with some other key, which must not act as Esc and leave a form.
    else if (is_control || !has_terminal())
        return {escape};
    byte_ahead.reset();
    return key;
}

/// Neither a character nor a scan code when the bytes are no key of ours.
key_press take_key(char first) {
    switch (first) {
    case escape: return take_after_escape();
    case rub_out: return {'\b'};
    case '\r': skip_byte('\n'); return {'\r'};
    case '\n': return {'\r'};
    default: return static_cast<unsigned char>(first) < rub_out ? key_press{first} : key_press{};
    }
}

} // namespace

std::optional<key_press> read_key_press() {
    const terminal_input input{input_mode::keys};
    while (const std::optional<char> first = take_byte()) {
        const key_press key = take_key(*first);
        if (key.character != 0 || key.scan != scan_code::none) return key;
    }
    return std::nullopt;
}

std::optional<std::string> read_console_line() {
    const terminal_input input{input_mode::lines};
    std::optional<char> byte = take_byte();
    if (!byte) return std::nullopt;
    std::string line;
    for (; byte && byte != '\n' && byte != '\r'; byte = take_byte())
        if (line.size() < text_reader::longest_line) line += *byte;
    if (byte == '\r') skip_byte('\n');
    return line;
}

} // namespace qor
