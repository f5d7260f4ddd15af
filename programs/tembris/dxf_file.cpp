/*
 * Steps through a drawing's entities one group ahead: a read ends on the name of the next entity,
 * and the following read starts from that name. So dxf_skip_to_entities must bring the reader to a
 * name before the first read. An entity lands in the current buffer and, where the forms match,
 * also unparsed in `as_read`; either can then be written out.
 */
#include "programs/tembris/dxf_file.h"

#include "terrain/run.h"

namespace qor {
namespace {

constexpr int section_name_code = 2;

bool is_name(const dxf_group& group) {
    return group.code == field::name.code;
}

const dxf_group& next_group(dxf_reader& input) {
    if (!input.advance()) fatal_code(error_code::bad_entity);
    return input.group();
}

/// Between two entities the reader rests on the name of the second.
void skip_to_next_name(dxf_reader& input) {
    while (!is_name(next_group(input))) {
    }
}

/// The type of the entity on whose name the reader rests; none at the end of the section.
std::optional<dxf_type> entity_type(const dxf_reader& input) {
    const std::string_view name = input.group().value;
    if (const std::optional<dxf_type> type = dxf_type_named(name)) return type;
    if (name == "ENDSEC") return std::nullopt;
    if (name == "SECTION" || name == "EOF") fatal_code(error_code::bad_entity);
    return dxf_type::other;
}

/// Only a drawing that is copied needs its entities as they came.
bool keeps_as_read(const dxf_files& dxf) {
    return dxf.output.is_open() && dxf.input.form() == dxf.output.form();
}

} // namespace

bool dxf_open(dxf_files& dxf, std::string_view input_path, std::string_view output_path,
              dxf_form output_form) {
    dxf_close(dxf);
    dxf_select_buffer(dxf.buffers, 0);
    if (!input_path.empty()) {
        dxf.input = dxf_reader{input_path};
        // The output is created only after this check, so an input that fails to open leaves the
        // output path untouched.
        if (!dxf.input.is_open()) return false;
    }
    if (output_path.empty()) return true;
    dxf.output = dxf_writer{output_path, output_form};
    return dxf.output.is_open();
}

bool dxf_skip_to_entities(dxf_files& dxf, dxf_header header) {
    const bool copying = header == dxf_header::copied && dxf.output.is_open();
    if (!dxf.input.is_open() || (copying && dxf.input.form() != dxf.output.form())) return false;

    // A layer or a block may be called ENTITIES too.
    bool in_section_head = false;
    for (bool found = false; !found;) {
        const dxf_group& group = next_group(dxf.input);
        if (is_name(group)) in_section_head = group.value == "SECTION";
        if (in_section_head && group.code == section_name_code) {
            found = group.value == "ENTITIES";
            // Only the first group 2 after SECTION names it; a later one, such as a header
            // variable's text value, must not match.
            in_section_head = false;
        }
        if (!copying) continue;
        dxf.output.copy(group);
        if (!dxf.output.write_out()) return false;
    }
    // Groups passed here are not copied. In an empty section the reader comes to rest on ENDSEC,
    // and the first read gives none.
    skip_to_next_name(dxf.input);
    return true;
}

std::optional<dxf_type> dxf_read_entity(dxf_files& dxf) {
    dxf_reset_buffer(dxf.buffers);
    const std::optional<dxf_type> type = entity_type(dxf.input);
    if (!type) return std::nullopt;

    dxf_entity_buffer& entity = dxf.buffers.current();
    // The name must be taken now, as the next advance overwrites the reader's group.
    name_entity(entity, *type, dxf.input.group().value);
    const bool keeping = keeps_as_read(dxf);
    dxf.as_read.clear();
    if (keeping) append_group(dxf.as_read, dxf.input.group(), dxf.input.form());
    while (!is_name(next_group(dxf.input))) {
        // Groups that the type lacks are dropped here but stay in `as_read`.
        take_group(entity, dxf.input);
        if (keeping) append_group(dxf.as_read, dxf.input.group(), dxf.input.form());
    }
    return type;
}

bool dxf_write_entity(dxf_files& dxf, int number) {
    put_groups(dxf.buffers[number], dxf.output);
    return dxf.output.write_out();
}

bool dxf_copy_entity(dxf_files& dxf) {
    dxf.output.copy(dxf.as_read);
    return dxf.output.write_out();
}

bool dxf_close(dxf_files& dxf) {
    // Closing comes before the reset because its result tells whether everything was written. A
    // second call finds no output and returns true.
    const bool written = !dxf.output.is_open() || dxf.output.close();
    dxf.output = {};
    dxf.input = {};
    return written;
}

} // namespace qor
