#include "programs/morvat/point_reader.h"

#include "platform/text.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {

std::optional<point3> point_reader::next() {
    if (!has_more_text()) return std::nullopt;
    ++record_;
    const std::optional<double> x = take_number();
    const std::optional<double> y = take_number();
    const std::optional<double> z = kind_ == fields::xyz ? take_number() : 0;
    if (x && y && z) return point3{*x, *y, *z};
    hold_status(formatted("Record: %ld, a number is missing", record_));
    return std::nullopt;
}

bool point_reader::has_more_text() {
    if (!word_.empty() || text_.read_word(word_)) return true;
    if (text_.failed()) fatal_code(error_code::reading);
    return false;
}

std::optional<double> point_reader::take_number() {
    if (!has_more_text()) return std::nullopt;

    std::string_view rest = word_;
    const std::optional<double> number = scan_real(rest);
    // In full columns only its sign parts a number from the one before.
    if (!number || !(rest.empty() || rest.starts_with('-') || rest.starts_with('+')))
        fatal_error(formatted("Record: %ld, <%.30s> is not a number in %s", record_, word_.c_str(),
                              path_.c_str()));
    word_.erase(0, word_.size() - rest.size());
    return number;
}

} // namespace qor
