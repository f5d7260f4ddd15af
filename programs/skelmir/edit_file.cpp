/*
 * Carries out the surface's command file line by line on the TIN in memory. A line that is not
 * blank is split into a code and up to four numbers, then handed to one of the three edit
 * operations or, when it cannot be used, to `skip_command`. All of them raise a figure in the same
 * `edit_counters`, whose sum numbers the commands in warnings, so a line must be counted exactly
 * once.
 */
#include "programs/skelmir/edit_file.h"

#include "platform/text.h"
#include "platform/text_file.h"
#include "programs/skelmir/edit_operations.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/run.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qor {
namespace {

/// What a line holds beyond this is taken as further lines.
constexpr std::size_t longest_command = 254;
constexpr std::size_t code_length = 2;

/// The numbers of a command, up to the first that cannot be read; those behind it stay 0.
struct operands {
    std::array<double, 4> values{};
    std::size_t count = 0;
};

operands operands_of(std::string_view line) {
    // The smaller length keeps the cut inside the line, since `remove_prefix` may not go beyond
    // its end: of a bare "AP", two characters go, not three.
    line.remove_prefix(std::min(code_length + 1, line.size()));
    operands read;
    for (double& value : read.values) {
        const std::optional<double> number = scan_real(line);
        if (!number) break;
        value = *number;
        ++read.count;
    }
    return read;
}

bool is_blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), is_white_space);
}

void apply_command(std::string_view line, edit_counters& counters) {
    if (is_blank(line)) return;
    const std::string code = upper_case(line.substr(0, code_length));
    const bool segment = code == "AL" || code == "DL";
    if (!segment && code != "AP") {
        skip_command(counters, skipped_command::unknown);
        return;
    }
    const operands read = operands_of(line);
    // "AP 5 7" passes with a count of 2 and its z stays 0, while "AL 5 7 9" stops at 3 and is
    // skipped.
    if (read.count < (segment ? 4U : 2U)) {
        skip_command(counters, skipped_command::unreadable);
        return;
    }

    const auto [a, b, c, d] = read.values;
    if (code == "AL") add_segment({{a, b}, {c, d}}, counters);
    if (code == "DL") delete_segment({{a, b}, {c, d}}, counters);
    if (code == "AP") add_point({a, b, c}, counters);
}

} // namespace

void apply_edit_file() {
    const std::string path = get_fname(run.surface_name, "tin.edx");
    text_reader commands{path};
    if (!commands.is_open())
        fatal_error(formatted("Unable to open tin edit file %s", path.c_str()));

    init_surface_ranges();
    dtm.edit_window_tracking = true;
    edit_counters counters;
    for (std::string line; commands.read_piece(line, longest_command);)
        apply_command(line, counters);
    // A read error ends the loop just as the end of the file does. Ending the run here keeps the
    // caller from saving half the commands.
    if (commands.failed()) fatal_code(error_code::reading);
}

} // namespace qor
