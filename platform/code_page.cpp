/*
 * Cuts one UTF-8 string into 256 glyphs at compile time, so that glyph_of is a plain table lookup.
 * The views point into the literal and stay valid for the whole run.
 */
#include "platform/code_page.h"

#include <array>

namespace qor {
namespace {

// The place of a character is its code, 32 to a row: ♥ is the fourth, so its code is 3. Adding or
// dropping one shifts all that follow.
constexpr std::string_view code_page_437 = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
                                           " !\"#$%&'()*+,-./0123456789:;<=>?"
                                           "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
                                           "`abcdefghijklmnopqrstuvwxyz{|}~⌂"
                                           "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                           "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                           "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                           "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

constexpr bool continues_character(char byte) {
    return (byte & 0xC0) == 0x80;
}

constexpr auto glyphs = [] {
    std::array<std::string_view, 256> table;
    std::string_view rest = code_page_437;
    for (std::string_view& glyph : table) {
        std::size_t length = 1;
        // A glyph is its first byte and the continuation bytes behind it: one byte for A, three
        // for ♥.
        while (length < rest.size() && continues_character(rest[length]))
            ++length;
        glyph = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    return table;
}();

} // namespace

std::string_view glyph_of(std::uint8_t character) {
    return glyphs[character];
}

} // namespace qor
