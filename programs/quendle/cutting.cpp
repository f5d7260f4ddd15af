#include "programs/quendle/cutting.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "programs/quendle/profile.h"
#include "programs/quendle/section_file.h"
#include "programs/quendle/section_screen.h"
#include "support/messages.h"
#include "terrain/dtm.h"
#include "terrain/plot.h"
#include "terrain/run.h"
#include "terrain/screens.h"

namespace qor {
namespace {

/// The section's record for the current surface, or a new one. The search leaves as the current
/// record the one behind which a new one belongs.
xs_surface_head find_surface_head(section_file& file, const xs_section_head& section) {
    xs_surface_head fresh;
    fresh.name = run.current_surface;

    file.current.section = section.own_offset;
    file.current.surface = 0;
    const auto surfaces = file.read_chain<xs_surface_head>(section.first_surface);
    for (const xs_surface_head& surface : surfaces.records) {
        file.current.surface = surface.own_offset;
        if (surface.name.str() == fresh.name.str()) return surface;
    }
    if (surfaces.broken) message("Error reading surface.");
    return fresh;
}

void store_profile(section_file& file, xs_surface_head surface, const profile& points) {
    const auto old = file.read_chain<xs_section_point>(surface.first_point);
    if (old.broken)
        fatal_code(error_code::reading, "Error reading section point.  Possible file corruption.");

    if (points.empty()) surface.first_point = 0;
    link_surface_head(file, surface);

    file.current.point = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        xs_section_point record = i < old.records.size() ? old.records[i] : xs_section_point{};
        record.station = points[i].station;
        record.elevation = points[i].elevation;
        if (i + 1 == points.size()) record.next = 0;
        link_section_point(file, record);
    }
}

void cut_section(section_file& file, const xs_section_head& section, profile_tracer& tracer) {
    if (run.g_switch) plot_line(section.line.first, section.line.second);

    xs_surface_head surface = find_surface_head(file, section);
    surface.description = dtm.surface.description.str();
    if (const std::optional<profile> points = tracer.trace(section.line)) {
        store_profile(file, surface, *points);
    } else {
        link_surface_head(file, surface);
        hold_status("Beginning of Section out of Bounds");
    }
}

[[noreturn]] void fail_to_open(const std::string& path) {
    fatal_error(formatted("Unable to open binary cross section file <%s>.", path.c_str()));
}

} // namespace

void cut_all_sections(const std::string& binary_path) {
    show_cutting_heading();
    if (!file_exists(binary_path)) fail_to_open(binary_path);
    section_file file{binary_path};
    if (!file.is_open()) fail_to_open(binary_path);

    profile_tracer tracer;
    const auto groups = file.read_chain<xs_group_head>(file.file_head().first_group);
    for (const xs_group_head& group : groups.records) {
        const auto sections = file.read_chain<xs_section_head>(group.first_section);
        for (const xs_section_head& section : sections.records) {
            show_section_names(group.name.str(), section.name.str());
            cut_section(file, section, tracer);
        }
    }
    file.keep("Writing section point.");
}

} // namespace qor
