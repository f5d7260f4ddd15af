/*
 * Writes the fault lines of the surface as 3D polylines into faults.dxf in the project directory.
 * The index of the fault store is read first, then for each entry its header and its vertices,
 * which go straight to the drawing. The text is built in a draft that takes the place of the
 * earlier file at `close`. For each line the calls must come in the order begin, vertices, end,
 * since each one appends to the same text.
 */
#include "programs/ferrow/dxf_export.h"

#include "platform/draft_file.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "programs/ferrow/fault_store.h"
#include "support/defaults.h"
#include "terrain/run.h"

namespace qor {
namespace {

constexpr file_failure fault_not_read{error_code::reading, "Unable to read file"};

/// The text of a drawing whose entities are 3D polylines on one layer.
class polyline_drawing {
public:
    /// Until `close`, an earlier drawing of that name stays as it was.
    polyline_drawing(const std::string& path, const std::string& layer)
        : path_{path}, layer_group_{"  8\n" + layer + "\n"}, draft_{path, durability::cached},
          file_{draft_.may_replace_target() ? text_writer{draft_.path()} : text_writer{}} {
        // Also reached when the draft may not replace its target, because the writer is then left
        // unopened.
        if (!file_.is_open()) fatal_code(error_code::not_found, "Unable to open temp file");
        write("  0\nSECTION\n  2\nENTITIES\n");
    }

    void begin_polyline() {
        // Group 66 announces the vertices that follow, and flag 8 makes the polyline a 3D one. The
        // vertices carry the matching flag 32.
        write("  0\nPOLYLINE\n" + layer_group_ + " 66\n     1\n 70\n     8\n");
    }

    void add_vertex(const point3& vertex) {
        // The buffer is a member so that its memory is used again from vertex to vertex.
        entity_.assign("  0\nVERTEX\n").append(layer_group_);
        add_coordinate(" 10\n", vertex.x);
        add_coordinate(" 20\n", vertex.y);
        add_coordinate(" 30\n", vertex.z);
        write(entity_.append(" 70\n    32\n"));
    }

    void end_polyline() { write("  0\nSEQEND\n" + layer_group_); }

    /// Puts the drawing in place and declares the run's work saved, with `result` for the drawing
    /// program.
    void close(std::string_view result) {
        write("  0\nENDSEC\n  0\nEOF\n");
        // The text has to be closed before the draft is committed, or its last part might still be
        // unwritten. A true result of `commit_work` means failure.
        if (!file_.close() || commit_work({&draft_}, result)) fail_on(path_, unable_to_write);
    }

private:
    void add_coordinate(std::string_view group, double value) {
        entity_ += group;
        append_real(entity_, value, 0, 8);
        entity_ += '\n';
    }

    void write(std::string_view text) {
        if (!file_.write(text)) fail_on(path_, unable_to_write);
    }

    std::string path_;
    std::string layer_group_;
    // Must stay declared ahead of `file_`: members are initialised in this order, and the writer
    // opens the path of the draft.
    draft_file draft_;
    text_writer file_;
    std::string entity_;
};

} // namespace

std::string faults_to_dxf() {
    read_defaults(defaults.tin);
    std::string layer = defaults.tin.fault_layer.str();

    const out_of_memory_message no_room{"memory not allocated"};
    fault_store store =
        open_fault_store(fault_file_path(), {no_entity_file, bad_entity_file, bad_general_header});
    read_fault_index_quiet(store);
    // Checked before the drawing is begun, so a store without faults leaves an earlier faults.dxf
    // alone.
    if (store.index.empty()) fail_on(store.path, {error_code::reading, "No faultlines in %s file"});

    polyline_drawing drawing{run.project_dir + "faults.dxf", layer};
    for (const fault_index_entry& entry : store.index) {
        const fault_line_header fault = read_fault(store, entry, fault_not_read);
        drawing.begin_polyline();
        read_vertices(store, fault, fault_not_read,
                      [&drawing](const point3& vertex) { drawing.add_vertex(vertex); });
        drawing.end_polyline();
    }
    drawing.close(layer);
    return layer;
}

} // namespace qor
