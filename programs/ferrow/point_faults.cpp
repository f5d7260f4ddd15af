/*
 * Turns typed entries of point numbers into standard faults, each entry written as an addition of
 * its own. The loop splits an entry into names, looks them up in the points file and passes the
 * points found to a writer, which starts from the header of the last fault in the file. When the
 * entries end, the fault file is opened once more so that its last header can be given a zero
 * link. The points file stays open through all the entries, while the fault file is opened anew
 * for each step that changes it.
 */
#include "programs/ferrow/point_faults.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "programs/ferrow/fault_addition.h"
#include "programs/ferrow/point_lookup.h"
#include "programs/ferrow/window.h"
#include "support/field_editors.h"
#include "support/messages.h"

namespace qor {
namespace {

constexpr addition_failures adding_by_number{
    .existing = {no_entity_file, bad_entity_file, bad_general_header},
    .last_fault = {error_code::reading, "Unable to read fault header"},
    .create = no_entity_file,
    .bind_new = new_file_not_bound,
    .first_header = {error_code::writing, "Unable to write file header."},
    .fault = {error_code::writing, "Unable to write fault info"},
    .vertex = {error_code::writing, "Unable to write point"},
    .final_header = error_writing,
    .other_write = error_writing,
};

/// Without a description of its own the fault takes that of the fault before.
void write_fault_by_points(std::span<const point3> points,
                           const std::optional<std::string>& description) {
    fault_addition addition{fault_file_path(), adding_by_number};
    fault_writer& writer = addition.writer();

    // The last fault serves as a template: what is not set below, such as its description, carries
    // over to the new one. In a file without faults a default header takes its place, and the
    // number is derived from that.
    fault_line_header fault = writer.last_fault().value_or(fault_line_header{});
    init_rec_header(fault.version);
    fault.number = next_fault_number(fault.number);
    fault.kind = standard_fault;
    // Only a missing optional keeps the inherited description. An empty string still counts as one
    // and replaces it.
    if (description) fault.description = *description;

    writer.begin_fault(fault);
    for (const point3& point : points)
        writer.add_vertex(point, in_statistics::yes, fault.version);
    addition.commit_entry("The faults are added.");
}

/// False when there is no file, since no entry has added a fault to one.
bool end_fault_chain() {
    constexpr file_failure not_opened{error_code::file_access, "Unable to open %s file"};
    constexpr file_failure not_read{error_code::file_access, "Error in reading header"};
    constexpr file_failure not_written{error_code::file_access, "Error in writing header"};

    clear_area(work_area);
    if (!file_exists(fault_file_path())) return false;
    show_plain(8, 5, " Updating faults file...");
    fault_store store =
        open_fault_store(fault_file_path(), {not_opened, bad_entity_file, bad_general_header});
    // The index has to be filled before it can tell which fault is last.
    read_fault_index_quiet(store);
    // A file without faults is left as it is and still gives true, so whether there is anything to
    // edit is for the caller to find out.
    if (!store.index.empty()) {
        fault_line_header last = read_fault(store, store.index.back(), not_read);
        // The header is changed in memory first, and only the rewriting runs inside the guarded
        // change. Zero marks that no fault follows.
        last.next_fault = 0;
        change_in_place(
            store, [&] { rewrite(store, last, not_written); }, "The faults are added.");
    }
    clear_area(work_area);
    return true;
}

void show_heading() {
    clear_area(key_area);
    show_accented(1, 2, "Add faultlines by point number");
    show_accented(3, 2, formatted("Project name: %s", run.project_name.c_str()));
    show_accented(4, 2, formatted("Surface name: %s", run.surface_name.c_str()));
}

// Any answer but N or n means yes, a bare Enter included.
bool ask_for_descriptions() {
    show_accented(8, 5, " Prompt for descriptions? N/<Y> ");
    return upper_case(read_line({8, 37, 1, accent_colour})) != "N";
}

text_reader open_points_file(const std::string& path) {
    text_reader points{path};
    if (!points.is_open()) {
        const std::string text =
            formatted("Points file <%s> doesn't exist for drawing", path.c_str());
        message(text);
        abort_run("0 ", text);
    }
    return points;
}

std::string read_point_numbers() {
    show_plain(8, 5, " Point numbers: ");
    return read_line({8, 22, 55, accent_colour});
}

std::string read_description() {
    show_plain(9, 5, " Fault description: ");
    return read_line({9, 25, 30, accent_colour});
}

// Shows the entry as it was typed, with the names that were not found. The description row is left
// out when descriptions are not prompted for.
void show_last_entry(const std::string& entry, const std::optional<std::string>& description) {
    clear_area(work_area);
    show_plain(15, 5, formatted(" Last fault: %s ", entry.c_str()));
    if (description)
        show_plain(16, 5, formatted(" Last fault's description: %s ", description->c_str()));
}

} // namespace

bool add_faults_by_point_number() {
    install_ctrl_c();
    show_heading();
    const bool prompt_descriptions = ask_for_descriptions();
    const std::string points_path = points_file_path();
    text_reader points_file = open_points_file(points_path);

    clear_area(work_area);
    while (true) {
        const std::string entry = read_point_numbers();
        const std::vector<std::string> names = entry_names(entry);
        // The test is on the names and not on the typed text, and it comes before the description
        // is asked for.
        if (names.empty()) break;

        const std::vector<point3> points = find_points(points_file, names);
        // Has to be tested before the points are used: a read error also ends the search, and
        // would otherwise pass for points that do not exist.
        if (points_file.failed()) fail_on(points_path, unable_to_read);
        std::optional<std::string> description;
        if (prompt_descriptions) description = read_description();

        // An entry found in part still becomes a fault. Of three names with one missing, two
        // vertices are written, and 2 < 3 then brings the warning. A name typed twice counts twice
        // on both sides, so it raises no false warning.
        if (!points.empty()) write_fault_by_points(points, description);
        if (points.size() < names.size()) message(" Warning: Some points do not exist. ");
        show_last_entry(entry, description);
    }
    return end_fault_chain();
}

} // namespace qor
