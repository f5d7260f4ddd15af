/*
 * Gives each layer name one colour. The names are first gathered into series by the stem before
 * their closing digits, and a series is sorted by number. A series of one then takes the next ink,
 * while a longer one is spread over the next ramp. Inks and ramps are counted apart, so a graded
 * series uses up no ink.
 */
#include "examples/layer_colours.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace qor {
namespace {

using rgb = std::array<double, 3>;

constexpr std::array<rgb, 6> inks{{
    {45, 55, 66},   // slate
    {33, 102, 172}, // blue
    {178, 58, 46},  // brick
    {106, 76, 147}, // violet
    {20, 116, 111}, // teal
    {176, 120, 20}, // ochre
}};

using ramp = std::array<rgb, 5>;
constexpr std::array<ramp, 2> ramps{{
    {{{98, 150, 128}, {160, 190, 142}, {232, 226, 172}, {218, 176, 122}, {172, 116, 88}}},
    {{{222, 232, 242}, {174, 198, 224}, {136, 158, 202}, {126, 116, 176}, {112, 70, 138}}},
}};

rgb mixed(const rgb& from, const rgb& to, double share) {
    return {std::lerp(from[0], to[0], share), std::lerp(from[1], to[1], share),
            std::lerp(from[2], to[2], share)};
}

/// The colour at `place`, from 0 to 1.
rgb along(const ramp& stops, double place) {
    const double steps = place * (std::tuple_size_v<ramp> - 1);
    // At place 1, steps is 4; the cap at 3 keeps a stop above to mix with, and the share of 1
    // gives the last stop. Place 0.5 gives steps 2, which is stop 2 unmixed.
    const std::size_t below = std::min(static_cast<std::size_t>(steps), stops.size() - 2);
    return mixed(stops[below], stops[below + 1], steps - static_cast<double>(below));
}

/// A palette that is used up comes round again, paler each time.
std::string colour_text(const rgb& colour, std::size_t round) {
    constexpr rgb pale{200, 200, 200};
    // Round 0 has share 1, the colour itself. In round 1 the share is 0.7, so blue 33, 102, 172
    // becomes 83, 131, 180, or #5383b4.
    const auto [red, green, blue] = mixed(pale, colour, std::pow(0.7, round));
    return formatted("#%02lx%02lx%02lx", std::lround(red), std::lround(green), std::lround(blue));
}

std::string_view stem_of(std::string_view name) {
    // In a name of digits alone nothing is found, and npos + 1 wraps to 0, which gives an empty
    // stem.
    return name.substr(0, name.find_last_not_of("0123456789") + 1);
}

bool in_one_series(std::string_view a, std::string_view b) {
    // Both names must end in a digit: R1 and R20 belong together, R and R1 do not.
    return stem_of(a) == stem_of(b) && stem_of(a) != a && stem_of(b) != b;
}

using series = std::vector<std::string>;

/// A layer that belongs to no series is one by itself.
std::vector<series> layers_by_series(const drawing& items) {
    std::vector<series> all;
    // The views point into the names held by items, which must stay unchanged while the set is in
    // use.
    std::set<std::string_view> seen;
    for (const drawing_item& item : items) {
        if (!seen.insert(item.layer).second) continue;
        const auto home = std::ranges::find_if(
            all, [&](const series& names) { return in_one_series(names.front(), item.layer); });
        (home != all.end() ? *home : all.emplace_back()).push_back(item.layer);
    }
    for (series& names : all)
        std::ranges::stable_sort(names, {}, [](std::string_view name) {
            // Compared as numbers, R9 comes before R10; as text it would come after.
            return to_real(name.substr(stem_of(name).size()));
        });
    return all;
}

} // namespace

std::vector<layer_colour> choose_layer_colours(const drawing& items) {
    std::vector<layer_colour> layers;
    std::size_t inks_used = 0;
    std::size_t ramps_used = 0;
    for (const series& names : layers_by_series(items)) {
        if (names.size() == 1) {
            const rgb& ink = inks[inks_used % inks.size()];
            layers.push_back({names.front(), colour_text(ink, inks_used / inks.size())});
            ++inks_used;
            continue;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            // At least two names get here, so the divisor is not zero. Three names stand at 0, 0.5
            // and 1.
            const double place = static_cast<double>(i) / static_cast<double>(names.size() - 1);
            const rgb grade = along(ramps[ramps_used % ramps.size()], place);
            layers.push_back({names[i], colour_text(grade, ramps_used / ramps.size()), true});
        }
        ++ramps_used;
    }
    return layers;
}

} // namespace qor
