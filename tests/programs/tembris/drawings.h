#pragma once

// DXF drawings for tests, in both forms, put together without the writer under test.

#include "platform/text.h"
#include "tests/harness/project.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace qor::test {

/// The lines of a text drawing from their words: "0 POINT 10 1.5" is two groups.
inline std::string dxf_lines(const std::string& words, std::string_view line_end = "\n") {
    std::istringstream stream{words};
    std::string text;
    for (std::string word; stream >> word;)
        text.append(word).append(line_end);
    return text;
}

/// A drawing that has nothing but these entities.
inline std::string dxf_drawing(const std::string& entities) {
    return dxf_lines("0 SECTION 2 ENTITIES " + entities + " 0 ENDSEC 0 EOF");
}

inline std::string vertex(double x, double y, const std::string& more_groups = "") {
    return formatted(" 0 VERTEX 10 %f 20 %f %s ", x, y, more_groups.c_str());
}

inline const std::string binary_dxf_start{"AutoCAD Binary DXF\r\n\x1a\0", 22};

inline std::string binary_code(int code) {
    if (code < 255) return bytes_of(static_cast<std::uint8_t>(code));
    return bytes_of(std::uint8_t{255}, static_cast<std::int16_t>(code));
}

inline std::string binary_text(int code, const std::string& text) {
    return binary_code(code) + text + '\0';
}

template <class Number> std::string binary_number(int code, Number value) {
    return binary_code(code) + bytes_of(value);
}

inline std::string binary_dxf_drawing(const std::string& entities) {
    return binary_dxf_start + binary_text(0, "SECTION") + binary_text(2, "ENTITIES") + entities +
           binary_text(0, "ENDSEC") + binary_text(0, "EOF");
}

} // namespace qor::test
