#include "tests/harness/sites.h"

#include "platform/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <random>

namespace qor::test {
namespace {

double millionths(double value) {
    return std::round(value * 1e6) / 1e6;
}

point3 on_plane(double x, double y) {
    point3 point{millionths(x), millionths(y)};
    point.z = std::round(tilted_plane(point) * 1e9) / 1e9;
    return point;
}

/// The fewest decimals that read back as the same number.
std::string decimal(double value) {
    std::array<char, 400> digits;
    char* const end = digits.data() + digits.size();
    return {digits.data(), std::to_chars(digits.data(), end, value, std::chars_format::fixed).ptr};
}

} // namespace

double tilted_plane(const point3& point, const point3& origin) {
    return 100 + 0.25 * (point.x - origin.x) - 0.125 * (point.y - origin.y);
}

site scattered(int count, double size, unsigned seed) {
    // The generator is the same in every standard library; the distributions are not.
    std::mt19937 random{seed};
    const auto coordinate = [&] { return size * std::ldexp(static_cast<double>(random()), -32); };
    site points;
    while (std::ssize(points) < count) {
        const double x = coordinate();
        points.push_back(on_plane(x, coordinate()));
    }
    return points;
}

site square_grid(int side, double spacing, double degrees) {
    const double along = spacing * std::cos(degrees * pi / 180);
    const double across = spacing * std::sin(degrees * pi / 180);
    site points;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            points.push_back(
                on_plane(column * along - row * across, column * across + row * along));
    return points;
}

site roughened(site points) {
    for (point3& p : points)
        p.z = millionths(100 + 12 * std::sin(p.x / 17) * std::cos(p.y / 23) +
                         3 * std::sin((p.x + 2 * p.y) / 11));
    return points;
}

site moved(site points, const point3& origin) {
    for (point3& p : points) {
        p.x = millionths(p.x + origin.x);
        p.y = millionths(p.y + origin.y);
    }
    return points;
}

std::string point_text(const site& points) {
    std::string text;
    for (const point3& p : points)
        text += decimal(p.x) + ' ' + decimal(p.y) + ' ' + decimal(p.z) + "\r\n";
    return text;
}

std::string survey_line(const std::string& code, const std::string& description,
                        const std::string& name, const std::string& elevation, const std::string& x,
                        const std::string& y) {
    return formatted("%-8s%-20s%-10s%-12s%-24s%-24s", code.c_str(), description.c_str(),
                     name.c_str(), elevation.c_str(), x.c_str(), y.c_str());
}

disk_tin surface_test::build_surface(const site& points, std::string_view name,
                                     const run_options& options) const {
    write(std::string{name} + "pnt.txt", point_text(points));
    EXPECT_TRUE(succeeded(run_program("qortin", {"site", std::string{name}}, options)));
    return stored_surface(name);
}

disk_tin surface_test::stored_surface(std::string_view name) const {
    return read_tin(file(name));
}

} // namespace qor::test
