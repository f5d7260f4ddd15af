#include "programs/skelmir/edit_file.h"

#include "platform/text.h"
#include "platform/text_file.h"
#include "programs/skelmir/edit_operations.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/run.h"

#include <algorithm>
#include <array>

namespace qor {
namespace {

/// What a line holds beyond this is taken as further lines.
constexpr std::size_t longest_command = 254;
constexpr std::size_t code_length = 2;

std::array<double, 4> operands_of(std::string_view line) {
    line.remove_prefix(std::min(code_length + 1, line.size()));
    std::array<double, 4> operands{};
    for (double& operand : operands)
        operand = scan_real(line).value_or(0);
    return operands;
}

void apply_command(std::string_view line, edit_counters& counters) {
    const std::string code = upper_case(line.substr(0, code_length));
    const auto [a, b, c, d] = operands_of(line);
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
    if (commands.failed()) fatal_code(error_code::reading);
}

} // namespace qor
