#pragma once

// Reading and writing the ENTITIES section of a DXF drawing of Release 12, in text or binary form,
// one entity at a time:
//
//     dxf_open, dxf_skip_to_entities, dxf_read_entity until there is none, dxf_close
//
// A drawing that has no such section, breaks off before its end or is damaged ends the run with
// "Bad Entity.", so whoever has seen the last entity has seen them all.

#include "programs/tembris/dxf_entity.h"
#include "programs/tembris/dxf_groups.h"

#include <optional>
#include <string_view>

namespace qor {

struct dxf_files {
    dxf_reader input;
    dxf_writer output;
    dxf_buffers buffers;
    /// The groups of the entity last read, as they stood, when there is an output of the same form.
    std::string as_read;
};

/// Opens the input and creates the output, in place of any that were open; an empty path stands for
/// none. Buffer 0 becomes current.
[[nodiscard]] bool dxf_open(dxf_files& dxf, std::string_view input_path,
                            std::string_view output_path = {},
                            dxf_form output_form = dxf_form::text);

enum class dxf_header { skipped, copied };

/// Moves to the first entity. A header that is `copied` goes to the output, if there is one, up to
/// and including the name of the section. False when there is no input, or the header cannot be
/// copied: the two forms differ, or a write fails.
[[nodiscard]] bool dxf_skip_to_entities(dxf_files& dxf, dxf_header header);

/// Reads the next entity into the current buffer; one of a type outside the table is `other`. None
/// at the end of the section.
std::optional<dxf_type> dxf_read_entity(dxf_files& dxf);

/// Writes the entity in the buffer `number`, under the name that it was read with or given.
[[nodiscard]] bool dxf_write_entity(dxf_files& dxf, int number);

/// Writes the entity last read as it came, every group of it, whatever its type.
[[nodiscard]] bool dxf_copy_entity(dxf_files& dxf);

/// False when anything written did not reach the output.
bool dxf_close(dxf_files& dxf);

} // namespace qor
