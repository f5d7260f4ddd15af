/*
 * Replaces a bulged segment by points on its arc, each placed by its chord from `a`, with heights
 * spread evenly between the ends.
 */
#include "programs/zintar/arcs.h"

namespace qor {
namespace {

constexpr double shortest_chord = 0.1;
constexpr double smallest_bulge = 0.0001;
constexpr double half_circle_bulge = 1;
constexpr int arc_parts = 4;

} // namespace

std::vector<point3> densify_bulge(const point3& a, const point3& b, double bulge) {
    const double chord = plane_distance(a, b);
    // The lower limit on the bulge also keeps the sine below from being zero.
    if (chord < shortest_chord || std::abs(bulge) < smallest_bulge ||
        std::abs(bulge) >= half_circle_bulge)
        return {};

    // Going by chords from `a` needs no centre, which for a flat arc lies far away.
    const double angle = 4 * std::atan(bulge);
    // A chord is the diameter times the sine of half its angle. For a clockwise arc diameter and
    // sine are both negative, so `length` stays positive.
    const double diameter = chord / std::sin(angle / 2);
    const double tangent = direction_angle(a, b) - angle / 2;
    std::vector<point3> points;
    for (int part = 1; part < arc_parts; ++part) {
        const double half_angle = angle * part / arc_parts / 2;
        const double length = diameter * std::sin(half_angle);
        points.push_back({a.x + length * std::cos(tangent + half_angle),
                          a.y + length * std::sin(tangent + half_angle),
                          a.z + part * (b.z - a.z) / arc_parts});
    }
    return points;
}

} // namespace qor
