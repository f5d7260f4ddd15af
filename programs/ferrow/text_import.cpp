#include "programs/ferrow/text_import.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "programs/ferrow/fault_addition.h"
#include "programs/ferrow/window.h"
#include "terrain/data_files.h"
#include "terrain/text_fields.h"

#include <algorithm>

namespace qor {
namespace {

constexpr file_failure bad_existing_file{error_code::writing, "Unable to initiale <%s> file"};
constexpr file_failure bad_header{error_code::writing, "Error in reading <%s> file header"};
constexpr file_failure header_not_written{error_code::writing,
                                          "Unable to write <%s> general header"};

constexpr addition_failures appending_faults{
    .existing = {unable_to_open, bad_existing_file, bad_header},
};
constexpr addition_failures creating_faults{
    .existing = appending_faults.existing,
    .final_header = header_not_written,
};
constexpr addition_failures adding_breaklines{
    .existing = {no_entity_file, bad_existing_file, bad_header},
    .create = no_entity_file,
    .bind_new = new_file_not_bound,
    .final_header = header_not_written,
};

struct fault_text {
    std::string path;
    text_reader lines;
};

struct import_rules {
    /// The description and version of the new faults, and the number before their first.
    fault_line_header pattern;
    /// Whether the vertices of proximity faults count as well.
    in_statistics proximity = in_statistics::no;
};

fault_text open_fault_text(data_file file) {
    const std::string path = get_fname(run.surface_name, file);
    fault_text text{path, text_reader{path}};
    if (!text.lines.is_open())
        fail_on(path, {error_code::file_access, "Unable to open <%s> text file"});
    return text;
}

void read_coordinates(std::string_view fields, point3& vertex) {
    for (double* coordinate : {&vertex.x, &vertex.y, &vertex.z}) {
        std::string_view field = next_field(fields, ' ');
        *coordinate = scan_real(field).value_or(*coordinate);
    }
}

void import_text(fault_text& text, fault_writer& writer, const import_rules& rules) {
    fault_line_header fault = rules.pattern;
    std::optional<in_statistics> counted; // none before the first marker
    point3 vertex;

    std::string line;
    text.lines.read_line(line); // the title
    while (text.lines.read_line(line)) {
        std::replace(line.begin(), line.end(), '\t', ' ');
        if (line.find_first_not_of(" \r") == std::string::npos) continue;

        const std::string_view marker = std::string_view{line}.substr(0, 1);
        if (marker == standard_fault || marker == proximity_fault) {
            fault.kind = marker;
            fault.number = next_fault_number(fault.number);
            writer.begin_fault(fault);
            counted = marker == standard_fault ? in_statistics::yes : rules.proximity;
            show_accented(10, 5, formatted(" Fault: %d   ", fault.number));
        }
        if (!counted) continue;
        read_coordinates(std::string_view{line}.substr(1), vertex);
        writer.add_vertex(vertex, *counted);
    }
    if (text.lines.failed()) fail_on(text.path, unable_to_read);
}

void show_import_heading(const fault_file_header& header) {
    show_accented(2, 1, formatted(" Project: %s ", run.project_name.c_str()));
    show_accented(3, 1, formatted(" Desc: %s ", header.description.str().c_str()));
}

/// Puts the new faults in place and sets the text aside, both or neither, so that a failed run can
/// be repeated and a good one is not.
void commit_and_set_aside(fault_addition& addition, const fault_text& text,
                          std::string_view backup_name) {
    if (!addition.commit_renaming(text.path, get_fname(run.surface_name, backup_name)))
        fail_on(text.path, {error_code::file_access, "Can not rename <%s>"});
}

void create_fault_file_from_text(fault_text& text, const std::string& path) {
    fault_addition addition{path, creating_faults};
    show_import_heading(addition.writer().header());
    show_plain(9, 5, formatted("Adding faults to <%s>", path.c_str()));
    import_text(text, addition.writer(), {});
    clear_area(work_area);
    commit_and_set_aside(addition, text, "flt.bak");
}

void append_faults_from_text(fault_text& text, const std::string& path) {
    show_plain(7, 5, formatted(" Loading faults from <%s> ", path.c_str()));
    show_plain(8, 6, "Loading faults... ");
    fault_addition addition{path, appending_faults};
    fault_writer& writer = addition.writer();
    show_import_heading(writer.header());
    show_plain(9, 5, formatted(" Adding faults to <%s>", path.c_str()));

    import_rules rules;
    init_rec_header(rules.pattern.version);
    if (writer.last_fault()) rules.pattern.number = writer.last_fault()->number;
    import_text(text, writer, rules);
    clear_area(work_area);
    commit_and_set_aside(addition, text, "flt.bak");
}

} // namespace

void add_faults_from_text() {
    fault_text text = open_fault_text(data_file::flt_txt);
    const std::string path = fault_file_path();
    if (file_exists(path))
        append_faults_from_text(text, path);
    else
        create_fault_file_from_text(text, path);
}

void convert_breaklines() {
    fault_text text = open_fault_text(data_file::brk_txt);
    fault_addition addition{get_fname(run.surface_name, "brk.bin"), adding_breaklines};
    fault_writer& writer = addition.writer();

    import_rules rules{writer.last_fault().value_or(fault_line_header{}), in_statistics::yes};
    rules.pattern.number = writer.header().fault_count;
    import_text(text, writer, rules);
    commit_and_set_aside(addition, text, "brk.bak");
}

} // namespace qor
