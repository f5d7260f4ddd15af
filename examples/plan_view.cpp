/*
 * Draws a list of items as SVG text. One projection is fitted to all points, then trace turns the
 * items into two path strings per layer, one for faces and one for lines, in the order and colours
 * that choose_layer_colours gives. The plan sorts its own copy of these layers for painting, while
 * the legend keeps their order. The far corner of the projection places the legend to the right of
 * the plan and the scale bar below it.
 */
#include "examples/plan_view.h"

#include "examples/layer_colours.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace qor {
namespace {

// The picture is laid out in whole tenths of a pixel, which keeps its paths short.
constexpr int pixel = 10;
constexpr int plan_size = 720 * pixel;
constexpr int margin = 28 * pixel;
constexpr int legend_row = 20 * pixel;
constexpr int swatch_width = 24 * pixel;
constexpr int letter_width = 9 * pixel;
constexpr int scale_height = 44 * pixel;

constexpr const char* paper = "#fbfaf6";
constexpr const char* lettering = "#3d4650";

struct spot {
    int x = 0;
    int y = 0;

    bool operator==(const spot&) const = default;
};

/// From the ground to the picture. In long double, where no difference of doubles overflows.
struct projection {
    // The ground position of the plan's upper left corner, which lands at margin, margin.
    long double west = 0;
    long double north = 0;
    // Tenths of a pixel for one unit of the ground.
    long double scale = 1;
    spot far_corner{margin, margin};

    spot operator()(const point3& p) const {
        // The picture's y grows downwards and the ground's northwards, hence north - p.y.
        return {margin + static_cast<int>(std::lround((p.x - west) * scale)),
                margin + static_cast<int>(std::lround((north - p.y) * scale))};
    }
};

projection fit(const drawing& items) {
    rectangle box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const drawing_item& item : items)
        for (const point3& p : item.points)
            box = {std::min(box.min_x, p.x), std::min(box.min_y, p.y), std::max(box.max_x, p.x),
                   std::max(box.max_y, p.y)};
    // Still inside out, so there was no point at all. The default projection keeps its far corner
    // at the margin, and the legend can still be laid out.
    if (box.min_x > box.max_x) return {};

    projection project{box.min_x, box.max_y};
    const long double side = std::max(box.max_x - project.west, project.north - box.min_y);
    // The longer side fills the plan: ground of 100 by 50 gives scale 72 and a far corner at 7480,
    // 3880. With a single point side is 0, and the scale stays 1 instead of dividing by zero.
    if (side > 0) project.scale = plan_size / side;
    project.far_corner = project({box.max_x, box.min_y});
    return project;
}

/// The data of a path, each step relative to the last.
struct path {
    std::string data;
    std::optional<spot> pen;
    double length = 0;

    void step(char command, spot to) {
        // A path starts with no pen. Its first move counts from 0, 0, which is how SVG reads a
        // relative m at the start of a path.
        const spot from = pen.value_or(spot{});
        data +=
            formatted(to.y < from.y ? "%c%d%d" : "%c%d %d", command, to.x - from.x, to.y - from.y);
        if (command == 'l') length += std::hypot(to.x - from.x, to.y - from.y);
        pen = to;
    }

    void add(const std::vector<spot>& spots, bool closed) {
        if (spots.empty()) return;
        // An open line that starts where the pen stands goes on without a move. A closed one needs
        // its own m even then, or its z would run back to the start of the line before it.
        if (closed || pen != spots.front()) step('m', spots.front());
        for (std::size_t i = 1; i < spots.size(); ++i)
            step('l', spots[i]);
        if (!closed) return;
        data += 'z';
        // After z, SVG puts the current point back at the start of the subpath, and the next
        // relative step counts from there.
        pen = spots.front();
    }
};

struct layer_paths {
    layer_colour style;
    path faces;
    path lines;
};

/// All faces run the same way round, or two that overlap would leave a hole in their path.
std::vector<spot> outline(std::vector<spot> corners, item_kind kind) {
    // The corners of a solid go in a zigzag.
    if (kind == item_kind::solid) std::swap(corners[2], corners[3]);
    // The sign of the cross product of the two diagonals tells the direction. Corners 0,0 10,0
    // 10,10 0,10 give 10 * 10 against 10 * -10 and stay as they are, clockwise on the screen.
    // Needs four corners. Within a plan of 7200 the products stay below 52 million, which fits an
    // int.
    const spot first{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    const spot second{corners[3].x - corners[1].x, corners[3].y - corners[1].y};
    if (first.x * second.y < first.y * second.x) std::reverse(corners.begin(), corners.end());
    // A triangle stored as a face with its last corner doubled is left with three corners, and so
    // are corners that rounding brought together.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    // unique compares neighbours only and does not see that the last corner meets the first.
    if (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    return corners;
}

std::vector<layer_paths> trace(const drawing& items, const projection& project) {
    std::vector<layer_paths> layers;
    std::map<std::string, std::size_t> index;
    for (const layer_colour& style : choose_layer_colours(items)) {
        // The styles come from these same items, so the lookup by item.layer below finds an entry
        // for each of them.
        index[style.layer] = layers.size();
        layers.push_back({style});
    }
    for (const drawing_item& item : items) {
        // A layer may be named without anything on it, as a range that no triangle fell into.
        if (item.points.empty()) continue;
        layer_paths& layer = layers[index[item.layer]];
        std::vector<spot> spots(item.points.size());
        std::ranges::transform(item.points, spots.begin(), project);
        if (item.kind == item_kind::face3d || item.kind == item_kind::solid)
            layer.faces.add(outline(spots, item.kind), true);
        else
            layer.lines.add(spots, item.closed);
    }
    return layers;
}

/// The faces of a series cover the ground; any others let it show through.
std::string face_style(const layer_paths& layer) {
    const char* colour = layer.style.colour.c_str();
    if (layer.style.graded)
        return formatted(R"(fill="%s" stroke="%s" stroke-opacity=".22" stroke-width="4")", colour,
                         lettering);
    return formatted(R"(fill="%s" fill-opacity=".12" stroke="%s" stroke-width="5")", colour,
                     colour);
}

/// The more line a layer has, the finer it is drawn: a mesh recedes, a border or a trail stands
/// out.
std::string line_style(const layer_paths& layer) {
    // Up to a length of 28799, about four plan widths, the line is 20 wide, or 2 pixels; from
    // 143999 on it is 4. In between it thins out: 57599 gives 10. The + 1 keeps a layer without
    // lines from dividing by zero.
    const double width = std::clamp(80.0 * plan_size / (layer.lines.length + 1), 4.0, 20.0);
    return formatted(R"(stroke="%s" stroke-width="%.0f")", layer.style.colour.c_str(), width);
}

std::string path_element(const std::string& style, const std::string& data) {
    // Empty data gives no element, so callers can pass layers that have only faces or only lines.
    return data.empty() ? "" : "<path " + style + " d=\"" + data + "\"/>\n";
}

std::string plan(std::vector<layer_paths> layers) {
    std::string svg;
    // SVG paints later elements over earlier ones. false sorts before true, so the graded faces
    // come first and the others lie on top of them.
    std::ranges::stable_sort(layers, {}, [](const auto& layer) { return !layer.style.graded; });
    for (const layer_paths& layer : layers)
        svg += path_element(face_style(layer), layer.faces.data);
    // Longest first, so that a short border is painted over a dense mesh.
    std::ranges::stable_sort(layers, {}, [](const auto& layer) { return -layer.lines.length; });
    for (const layer_paths& layer : layers)
        svg += path_element(line_style(layer), layer.lines.data);
    return "<g id=\"plan\">\n" + svg + "</g>\n";
}

/// The code page of a name is not known, so whatever is not ASCII is shown as unknown.
std::string escaped(std::string_view name) {
    std::string text;
    for (const char letter : name) {
        switch (letter) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        // A byte above 127 fails one of the two tests whether char is signed or not. Control
        // characters, which XML mostly forbids, are replaced as well.
        default: text += letter >= ' ' && letter <= '~' ? std::string{letter} : "&#xFFFD;";
        }
    }
    return text;
}

std::string label(spot at, std::string_view text) {
    // at.y is the middle of the row; the text's baseline goes 4 pixels below it.
    return formatted(R"(<text x="%d" y="%d" fill="%s">)", at.x, at.y + 4 * pixel, lettering) +
           escaped(text) + "</text>\n";
}

/// A layer's name, and what the legend says of it besides.
std::string legend_text(const layer_paths& layer, const layer_notes& notes) {
    const auto note = notes.find(layer.style.layer);
    return note == notes.end() ? layer.style.layer : layer.style.layer + "  " + note->second.text;
}

bool is_range(const layer_paths& layer, const layer_notes& notes) {
    const auto note = notes.find(layer.style.layer);
    return note != notes.end() && note->second.range;
}

std::string legend(const std::vector<layer_paths>& layers, const layer_notes& notes, spot at) {
    constexpr int swatch_height = 14 * pixel;
    std::string svg;
    for (const layer_paths& layer : layers) {
        const int middle = at.y + swatch_height / 2;
        // A range gets its face swatch even when no triangle fell into it. A layer with both faces
        // and lines shows the line across the face.
        if (!layer.faces.data.empty() || is_range(layer, notes))
            svg += path_element(face_style(layer), formatted("M%d %dh%dv%dH%dz", at.x, at.y,
                                                             swatch_width, swatch_height, at.x));
        if (!layer.lines.data.empty())
            svg +=
                path_element(line_style(layer), formatted("M%d %dh%d", at.x, middle, swatch_width));
        svg += label({at.x + swatch_width + letter_width, middle}, legend_text(layer, notes));
        at.y += legend_row;
    }
    return "<g id=\"legend\">\n" + svg + "</g>\n";
}

/// The longest of 1, 2 or 5 times a power of ten that takes no more than a fifth of the plan.
std::string scale_bar(const projection& project, std::string_view unit, spot at) {
    // A fifth of the plan in units of the ground. For a side of 350 that is 70: the power of ten
    // is 10, 70 is at least 5 * 10, and the bar stands for 50, drawn 1029 long.
    const long double room = plan_size / project.scale / 5;
    long double distance = std::pow(10.0L, std::floor(std::log10(room)));
    distance *= room >= 5 * distance ? 5 : room >= 2 * distance ? 2 : 1;
    const auto length = static_cast<int>(std::lround(distance * project.scale));
    // The bar has an upright of 5 pixels at each end, centred on at.y.
    return path_element(formatted(R"(stroke="%s" stroke-width="%d")", lettering, pixel),
                        formatted("M%d %dv50h%dv-50", at.x, at.y - 25, length)) +
           label({at.x + length + letter_width, at.y}, formatted("%Lg ", distance).append(unit));
}

} // namespace

std::string plan_view_svg(const drawing& items, const layer_notes& notes, std::string_view unit) {
    const projection project = fit(items);
    const std::vector<layer_paths> layers = trace(items, project);

    std::size_t longest_name = 0;
    for (const layer_paths& layer : layers)
        longest_name = std::max(longest_name, legend_text(layer, notes).size());
    // Even beside a narrow plan the legend starts no further left than 2400 + 280.
    const spot legend_corner{std::max(project.far_corner.x, plan_size / 3) + margin, margin};
    // The text width is only an estimate, 9 pixels for a byte of the longest entry; the one letter
    // more is the gap behind the swatch.
    const long width = legend_corner.x + swatch_width +
                       letter_width * static_cast<long>(longest_name + 1) + margin;
    // Whichever reaches lower decides: the plan with its scale bar, or the rows of the legend.
    const long height = std::max<long>(project.far_corner.y + scale_height,
                                       2 * margin + legend_row * std::ssize(layers));

    // The viewBox counts in tenths and width and height in pixels, which scales all the
    // coordinates down by ten.
    return formatted(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%ld" height="%ld" )"
                     R"(viewBox="0 0 %ld %ld" fill="none" stroke-linecap="round" )"
                     R"(stroke-linejoin="round" font-family="sans-serif" font-size="%d">)"
                     "\n<rect width=\"100%%\" height=\"100%%\" fill=\"%s\"/>\n",
                     width / pixel, height / pixel, width, height, 12 * pixel, paper) +
           plan(layers) + legend(layers, notes, legend_corner) +
           scale_bar(project, unit, {margin, project.far_corner.y + scale_height / 2}) + "</svg>\n";
}

} // namespace qor
