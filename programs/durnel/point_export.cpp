/*
 * Copies the wanted records of a points file into the surface's point file. Each line is checked
 * for control characters and length, cut into columns, and filtered by elevation, type and name
 * before its coordinates are read and written. The state of the run travels in one `export_pass`.
 * The output is committed after the whole pass has succeeded and at least one point was written.
 */
#include "programs/durnel/point_export.h"

#include "platform/text.h"
#include "platform/text_file.h"
#include "programs/durnel/export_screen.h"
#include "programs/durnel/survey_point.h"
#include "support/defaults.h"
#include "support/directories.h"
#include "terrain/data_files.h"
#include "terrain/point_writer.h"
#include "terrain/run.h"
#include "terrain/text_fields.h"

#include <algorithm>
#include <cinttypes>
#include <optional>
#include <string_view>

namespace qor {
namespace {

constexpr std::size_t longest_survey_line = 149;
constexpr std::string_view no_points_found = "No points found matching criteria.";

// Holds a reference to the writer, which therefore has to outlive the pass. `record` counts the
// lines looked at, `written` those that reached the output.
struct export_pass {
    int type = 0;
    std::optional<point_name_set> wanted; ///< the names still to be found; none takes every name
    point_writer& output;
    std::string input_path;
    std::int64_t record = 0;
    std::int64_t written = 0;
};

[[noreturn]] void fail_at_record(const export_pass& pass, const char* fault) {
    fatal_code(error_code::reading, formatted("%s: line %" PRId64 " of <%s>.", fault, pass.record,
                                              pass.input_path.c_str()));
}

/// A tab too: it would move every later column of a fixed-column record.
bool is_control(unsigned char character) {
    // The parameter is unsigned so that bytes above 127 do not turn negative and count as control
    // characters.
    return character < ' ';
}

// Both checks come before the line is cut, as the columns of a damaged line would mean nothing.
// The search starts at index 149, the 150th character, so blanks beyond the limit do no harm.
survey_line read_point_record(const export_pass& pass, std::string_view text) {
    if (std::ranges::any_of(text, is_control)) fail_at_record(pass, "Bad data");
    // More than that is most likely several records that have lost their line ends.
    if (text.find_first_not_of(' ', longest_survey_line) != std::string_view::npos)
        fail_at_record(pass, "Line too long");
    return cut_survey_line(text);
}

/// The name under which the user can ask for a point.
std::string first_word(std::string_view name) {
    return std::string{next_field(name, ' ')};
}

bool is_wanted(const export_pass& pass, const survey_line& line) {
    return type_takes(pass.type, kind_of_point(line.code)) &&
           (!pass.wanted || pass.wanted->contains(first_word(line.name)));
}

// Coordinates are read for wanted points alone, so a bad number in a record that was filtered out
// does not end the run.
void write_point_record(export_pass& pass, const survey_line& line) {
    const std::optional<point3> position = surveyed_position(line);
    if (!position) fail_at_record(pass, "Bad data");
    pass.output.write(point_file_line(line.name, *position));
    ++pass.written;
    // A name is struck off once found. A later record with the same name is then not written, and
    // an empty set tells `export_records` to stop.
    if (pass.wanted) pass.wanted->erase(first_word(line.name));
}

/// `text` is the first line, which has been read already.
void export_records(export_pass& pass, text_reader& input, std::string text) {
    const bool zero_is_valid = defaults.general.zero_elevations_valid;
    show_record_label();
    do {
        // Tested ahead of the count, so the pass ends without reading the rest of the file once
        // the last wanted name is found.
        if (pass.wanted && pass.wanted->empty()) return;
        if (++pass.record % 10 == 0) show_record_count(pass.record);
        const survey_line line = read_point_record(pass, text);
        if (has_elevation(line, zero_is_valid) && is_wanted(pass, line))
            write_point_record(pass, line);
    } while (input.read_line(text));

    // `read_line` returns false at the end of the file and on an error alike, so the two are told
    // apart here.
    if (input.failed()) fatal_code(error_code::reading);
    show_record_count(pass.record);
}

// Type 8 reads points.txt; any other type for a drawing named site reads site.txt in the same
// directory.
std::string points_file_path(const export_request& request) {
    return std::string{points_dir} +
           (request.type == shared_points_type ? "points" : request.drawing) + ".txt";
}

} // namespace

std::int64_t export_points(const export_request& request) {
    const std::string input_path = points_file_path(request);
    text_reader input{input_path};
    if (!input.is_open())
        fatal_error(formatted("Points file <%s> doesn't exist for drawing <%s>.",
                              input_path.c_str(), request.drawing.c_str()));
    std::string first_line;
    // The first line is read before the output is opened, so an empty input ends the run without a
    // draft.
    if (!input.read_line(first_line)) {
        if (input.failed()) fatal_code(error_code::reading);
        fatal_error(no_points_found);
    }

    const std::string output_path = get_fname(request.surface, data_file::pnt_txt);
    point_writer output{output_path, request.append ? file_mode::append : file_mode::create};
    if (!output.is_open())
        fatal_error(request.append
                        ? formatted("Unable to open file <%s>, for writing.", output_path.c_str())
                        : "Unable to open file for writing");
    // When appending, the new points follow what the file already has, and a second heading is not
    // written.
    if (!request.append) output.write("# YARV 11.00 Random point file\n");

    export_pass pass{.type = request.type, .output = output, .input_path = input_path};
    if (defaults.general.interactive) pass.wanted = ask_point_ranges();
    export_records(pass, input, first_line);
    // A point file without points would take the place of one that the surface still needs.
    if (pass.written == 0) fatal_error(no_points_found);
    output.commit();
    return pass.written;
}

} // namespace qor
