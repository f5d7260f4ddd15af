#include "programs/brovan/tin_backup.h"

#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "terrain/data_files.h"
#include "terrain/pageio.h"
#include "terrain/run.h"

#include <algorithm>
#include <vector>

namespace qor {
namespace {

std::string backup_path() {
    return get_fname(run.surface_name, ".bak");
}

[[noreturn]] void report_damage(const std::string& what) {
    fatal_error(formatted("Surface %s is damaged: %s", run.surface_name.c_str(), what.c_str()));
}

/// Whether the record across `edge` has the same edge the other way round, and leads back.
bool is_joined(const triangle_record& record, file_offset offset, int edge) {
    const int twin = record.twin[edge];
    triangle_record other;
    return twin <= 2 && is_triangle_offset(record.link[edge]) &&
           read_value_at(dtm.tin_file, record.link[edge], other) && other.link[twin] == offset &&
           other.twin[twin] == edge && other.vertex[twin] == record.vertex[after(edge)] &&
           other.vertex[after(twin)] == record.vertex[edge];
}

bool is_sound(const triangle_record& record, file_offset offset, int numbers) {
    for (int edge = 0; edge < 3; ++edge) {
        const int from = record.vertex[edge];
        if (from < 0 || from >= numbers || from == record.vertex[after(edge)]) return false;
        // A link that was lost shows in the neighbour, which is then not led back to.
        if (record.link[edge] == 0) continue;
        if (!(record.edge_flags[edge] & EDGE_ON_DISK) || !is_joined(record, offset, edge))
            return false;
    }
    return true;
}

/// Checks every triangle, and returns which point numbers they use.
std::vector<bool> check_triangles(int numbers, empty_tin empty) {
    std::vector<bool> used(numbers);
    for (file_offset offset = first_triangle_offset; is_triangle_offset(offset);
         offset += triangle_record_size) {
        triangle_record record;
        if (!read_value_at(dtm.tin_file, offset, record)) fatal_error("Reading tin file");
        if (is_free_slot(record)) continue;
        if (!is_sound(record, offset, numbers))
            report_damage(formatted("bad triangle at byte %d of its .tin", offset));
        for (const int number : record.vertex)
            used[number] = true;
    }
    if (empty == empty_tin::damaged && std::ranges::count(used, true) == 0)
        report_damage("its .tin holds no triangle");
    return used;
}

} // namespace

void check_tin_files(int point_slots, empty_tin empty) {
    const int numbers = std::min(point_slots, dtm.header.point_pages * points_per_page);
    const int stored = stored_point_count();
    const std::vector<bool> used = check_triangles(numbers, empty);
    for (int number = 0; number < numbers; ++number) {
        if (!used[number]) continue;
        if (number >= stored) report_damage(formatted("its .pnt ends before point %d", number));
        read_pt_page(number);
    }
}

void backup_tin_file() {
    const draft_file copy{backup_path()};
    if (!copy.may_replace_target() || !copy_file(dtm.tin_file, copy.path()) || !copy.keep())
        fatal_error("Unable to create backup file");
}

bool restore_tin_backup() {
    return rename_file(backup_path(), get_fname(run.surface_name, ".tin"));
}

void remove_tin_backup() {
    remove_file(backup_path());
}

} // namespace qor
