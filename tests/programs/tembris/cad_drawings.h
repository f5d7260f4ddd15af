#pragma once

// Drawings as CAD programs write them, and what tembris and zintar make of each, worked out by
// hand: a bulge b bends its segment into an arc of 4 atan b, whose middle lies b times half the
// chord beside the chord's middle, and every point of the arc on its circle.

#include "tests/harness/contours.h"
#include "tests/programs/tembris/drawings.h"

#include <cmath>

namespace qor::test {

/// Every arc runs from (0, 0) to (10, 0) of the site, which lies at (east, north).
struct site_origin {
    double east = 0;
    double north = 0;

    point3 at(double x, double y, double z = 0) const { return {east + x, north + y, z}; }
    std::string vertex_at(double x, double y, const std::string& groups = "") const {
        return vertex(east + x, north + y, groups);
    }
};

/// A narrow strip across the middle of the chords, below them, or around them.
enum class cad_fence { below_chords, at_chords };

inline std::string fence_text(const site_origin& site, cad_fence fence) {
    const double low = fence == cad_fence::below_chords ? -60 : -0.5;
    const double high = fence == cad_fence::below_chords ? -0.5 : 0.5;
    std::string text;
    for (const auto& [x, y] : {std::pair{4.5, low}, {5.5, low}, {5.5, high}, {4.5, high}})
        text += formatted("%.6f %.6f\n", site.east + x, site.north + y);
    return text;
}

/// The arc from (0, 0) to (10, 0) with this bulge, at its ends and its quarters.
inline disk_contour arc_points(const site_origin& site, double bulge) {
    const double sagitta = 5 * bulge;
    const double radius = (25 + sagitta * sagitta) / (2 * std::abs(sagitta));
    const double centre_y = -sagitta + (bulge > 0 ? radius : -radius);
    const double start = std::atan2(-centre_y, -5);
    const double angle = 4 * std::atan(bulge);
    disk_contour points{site.at(0, 0)};
    for (int quarter = 1; quarter < 4; ++quarter)
        points.push_back(site.at(5 + radius * std::cos(start + angle * quarter / 4),
                                 centre_y + radius * std::sin(start + angle * quarter / 4)));
    points.push_back(site.at(10, 0));
    return points;
}

struct cad_drawing {
    std::string name;
    std::string drawing;
    std::string refusal;                ///< what both programs answer, when they refuse the drawing
    std::vector<disk_contour> contours; ///< what zintar makes of it; none: "No contours found."
    std::string kept_below_chords;      ///< the entities that tembris writes within each fence
    std::string kept_at_chords;
};

/// A drawing of a later release in binary form, where every code takes 16 bits.
inline std::string later_binary_drawing(const std::string& release) {
    const auto group = [](std::int16_t code, const std::string& text) {
        return bytes_of(code) + text + '\0';
    };
    return binary_dxf_start + group(0, "SECTION") + group(2, "HEADER") + group(9, "$ACADVER") +
           group(1, release) + group(0, "ENDSEC") + group(0, "SECTION") + group(2, "ENTITIES") +
           group(0, "LWPOLYLINE") + group(8, "0") + group(0, "ENDSEC") + group(0, "EOF");
}

inline std::string later_text_drawing(const std::string& release) {
    return dxf_lines("0 SECTION 2 HEADER 9 $ACADVER 1 " + release +
                     " 9 $HANDSEED 5 FFFF 0 ENDSEC 0 SECTION 2 ENTITIES 0 LWPOLYLINE 5 2F "
                     "100 AcDbEntity 8 0 100 AcDbPolyline 90 2 70 0 10 0 20 0 10 10 20 0 0 ENDSEC "
                     "0 SECTION 2 OBJECTS 0 DICTIONARY 5 C 0 ENDSEC 0 EOF");
}

inline std::vector<cad_drawing> cad_drawings(const site_origin& site) {
    const auto polyline = [](const std::string& groups, const std::string& vertices) {
        return " 0 POLYLINE " + groups + vertices + " 0 SEQEND ";
    };
    const auto arc = [&](double bulge) {
        return polyline("",
                        site.vertex_at(0, 0, formatted("42 %g", bulge)) + site.vertex_at(10, 0));
    };
    const auto release_12 = [](const std::string& entities) {
        return dxf_lines("0 SECTION 2 HEADER 9 $ACADVER 1 AC1009 0 ENDSEC") + dxf_drawing(entities);
    };

    std::vector<cad_drawing> drawings;
    std::string bending_down;
    std::string bending_up;
    std::vector<disk_contour> arcs;
    for (const double bulge : {0.5, 1.0, 2.0, 10.0}) {
        bending_down += arc(bulge);
        bending_up += arc(-bulge);
        arcs.push_back(arc_points(site, bulge));
    }
    for (const double bulge : {-0.5, -1.0, -2.0, -10.0})
        arcs.push_back(arc_points(site, bulge));
    drawings.push_back({"arcs of every size and sign, each judged by its arc",
                        release_12(bending_down + bending_up), "", arcs, bending_down, ""});

    // Two half circles, as a ring around a hilltop is drawn.
    const std::string half = "42 1";
    disk_contour ring = arc_points(site, 1);
    for (const point3& p : arc_points(site, 1))
        ring.push_back({2 * site.east + 10 - p.x, 2 * site.north - p.y, 0});
    ring.erase(ring.begin() + 5);
    drawings.push_back(
        {"a ring of two vertices",
         dxf_drawing(polyline("70 1", site.vertex_at(0, 0, half) + site.vertex_at(10, 0, half))),
         "",
         {ring},
         polyline("70 0", site.vertex_at(0, 0, half) + site.vertex_at(10, 0, half)),
         ""});

    const std::string three_d = polyline("70 8", site.vertex_at(0, 0, "30 1 42 1 70 32") +
                                                     site.vertex_at(10, 0, "30 2 70 32"));
    drawings.push_back({"a 3D polyline is straight whatever its bulges",
                        dxf_drawing(three_d),
                        "",
                        {{site.at(0, 0, 1), site.at(10, 0, 2)}},
                        "",
                        three_d});

    // The user's vertices carry their tangents; those that fitting added lie between them.
    const std::string fitted =
        polyline("70 2", site.vertex_at(5, -1, "70 2 50 270") + site.vertex_at(5, -2, "70 1") +
                             site.vertex_at(5, -3, "70 2 50 270"));
    drawings.push_back({"a curve-fit polyline passes through all its vertices",
                        dxf_drawing(fitted),
                        "",
                        {{site.at(5, -1), site.at(5, -2), site.at(5, -3)}},
                        fitted,
                        ""});

    const std::string sheet =
        " 0 CIRCLE 5 2B 67 1 8 0 10 50 20 50 40 5 0 ARC 5 2C 67 1 8 0 10 50 20 50 40 5 50 0 51 90 "
        " 0 TEXT 5 2D 67 1 8 0 10 50 20 50 40 2.5 1 TITLE 72 1 73 2 11 60 21 50 "
        " 0 SOLID 67 1 8 0 10 0 20 0 11 1 21 0 12 0 22 1 13 1 23 1 "
        " 0 VIEWPORT 5 2E 67 1 8 0 10 50 20 50 40 100 41 80 68 1 69 1 "
        " 0 LINE 67 1 8 0 10 50 20 50 11 60 21 50 ";
    drawings.push_back({"everything on a sheet comes out as it came",
                        dxf_drawing(sheet + formatted(" 0 CIRCLE 10 %f 20 %f 40 1 ", site.east + 5,
                                                      site.north - 5)),
                        "",
                        {},
                        sheet,
                        sheet});

    // Within 1/64 of the world's z by a hair, so that its x axis is nearly the world's.
    const double normal_x = 0.0156249;
    const double normal_z = 0.9998774;
    const double x_scale = normal_z / std::hypot(normal_x, normal_z);
    const std::string tilted =
        formatted(" 0 INSERT 210 %.7f 220 0 230 %.7f 2 TREE 10 %.9f 20 %f ", normal_x, normal_z,
                  (site.east + 5) / x_scale, site.north - 1);
    drawings.push_back({"an extrusion by the arbitrary-axis limit keeps its digits",
                        dxf_drawing(tilted),
                        "",
                        {},
                        tilted,
                        ""});

    for (const auto& [release, name] : {std::pair{"AC1018", "Release 2004"},
                                        {"AC1032", "Release 2018"},
                                        {"AC1040", "a release after 12 (AC1040)"}})
        drawings.push_back({std::string{"a text drawing of "} + name, later_text_drawing(release),
                            formatted("is of %s; save it as Release 12 DXF.", name)});
    drawings.push_back({"a binary drawing of Release 2000", later_binary_drawing("AC1015"),
                        "is of Release 2000; save it as Release 12 DXF."});
    drawings.push_back({"a binary drawing of a later release that does not say which",
                        binary_dxf_start + bytes_of(std::int16_t{0}) + "SECTION" + '\0',
                        "is of a release after 12; save it as Release 12 DXF."});
    return drawings;
}

} // namespace qor::test
