#include "programs/quendle/cutting.h"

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

/// The section's record for the current surface, or a new one. As with the surface's own files,
/// the name as it is spelled comes first, and then the same name in any case. The search leaves as
/// the current record the one behind which a new one belongs.
xs_surface_head find_surface_head(section_file& file, const xs_section_head& section) {
    xs_surface_head fresh;
    fresh.name = run.current_surface;

    file.current.section = section.own_offset;
    const auto surfaces = file.read_chain<xs_surface_head>(section.first_surface);
    file.current.surface = surfaces.records.empty() ? 0 : surfaces.records.back().own_offset;
    const std::string name = fresh.name.str();
    for (const bool in_any_case : {false, true})
        for (const xs_surface_head& surface : surfaces.records)
            if (in_any_case ? upper_case(surface.name.str()) == upper_case(name)
                            : surface.name.str() == name)
                return surface;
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
    // A line beside the surface meets no ground: a profile of ground that was there once would
    // pass for this surface's.
    const std::optional<profile> points = tracer.trace(section.line);
    store_profile(file, surface, points.value_or(profile{}));
    if (!points) hold_status("Beginning of Section out of Bounds");
}

} // namespace

void cut_all_sections(section_file& file) {
    show_cutting_heading();
    profile_tracer tracer;
    const auto groups = file.read_chain<xs_group_head>(file.file_head().first_group);
    for (const xs_group_head& group : groups.records) {
        const auto sections = file.read_chain<xs_section_head>(group.first_section);
        for (const xs_section_head& section : sections.records) {
            show_section_names(group.name.str(), section.name.str());
            cut_section(file, section, tracer);
        }
    }
}

} // namespace qor
