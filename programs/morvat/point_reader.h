#pragma once

// The points of a query: ran.dta holds x y for each, and the first surface's ran.txt x y z. Any
// white space separates the numbers, so line breaks play no part.

#include "platform/text_file.h"
#include "terrain/geometry.h"

#include <optional>
#include <string>

namespace qor {

class point_reader {
public:
    enum class fields { xy, xyz };

    point_reader(const std::string& path, fields kind) : path_{path}, text_{path}, kind_{kind} {}

    bool is_open() const { return text_.is_open(); }

    /// None at the end of the file; a last record that is short is announced and left out. Text
    /// that is no number ends the run.
    std::optional<point3> next();
    /// The number of the point that was read last, from 1.
    long record() const { return record_; }

private:
    bool has_more_text();
    std::optional<double> take_number();

    std::string path_;
    text_reader text_;
    fields kind_;
    long record_ = 0;
    std::string word_; ///< what is left of the word that was read last
};

} // namespace qor
