#include "programs/morvat/point_reader.h"

#include "platform/text.h"
#include "terrain/run.h"

namespace qor {

std::optional<point3> point_reader::next() {
    if (!has_more_text()) return std::nullopt;
    ++record_;
    return point3{take_number(), take_number(), kind_ == fields::xyz ? take_number() : 0};
}

bool point_reader::has_more_text() {
    if (!word_.empty() || text_.read_word(word_)) return true;
    if (text_.failed()) fatal_code(error_code::reading);
    return false;
}

double point_reader::take_number() {
    if (!has_more_text())
        fatal_error(formatted("Record: %ld, a number is missing in %s", record_, path_.c_str()));

    std::string_view rest = word_;
    const std::optional<double> number = scan_real(rest);
    // In full columns only its sign parts a number from the one before.
    if (!number || !(rest.empty() || rest.starts_with('-') || rest.starts_with('+')))
        fatal_error(formatted("Record: %ld, <%.30s> is not a number in %s", record_, word_.c_str(),
                              path_.c_str()));
    word_.erase(0, word_.size() - rest.size());
    return *number;
}

} // namespace qor
