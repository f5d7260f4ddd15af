/*
 * Makes point sets for tests, writes them as text and works out from the points alone what a line
 * between two of them meets first. The point makers round x and y to whole millionths before
 * deriving an elevation, so the points in memory and those in the text agree. `orientation` relies
 * on the same rounding to decide sides in integers, and `cross` and `first_obstacle` build on it.
 * `surface_test` writes the text, runs the program that builds the surface and reads back what
 * that left on the disk.
 */
#include "tests/harness/sites.h"

#include "platform/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <utility>

namespace qor::test {
namespace {

double millionths(double value) {
    return std::round(value * 1e6) / 1e6;
}

// The elevation comes from the rounded x and y, so it fits the coordinates that are written.
// Millionths times 0.125 end at the ninth decimal, so rounding there takes off only floating-point
// noise: (0.000001, 0.000001) gives 100.000000125.
point3 on_plane(double x, double y) {
    point3 point{millionths(x), millionths(y)};
    point.z = std::round(tilted_plane(point) * 1e9) / 1e9;
    return point;
}

/// The fewest decimals that read back as the same number.
std::string decimal(double value) {
    // Long enough for any finite double in fixed notation. `to_chars` writes no terminating null,
    // so the returned pointer marks the end of the text.
    std::array<char, 400> digits;
    char* const end = digits.data() + digits.size();
    return {digits.data(), std::to_chars(digits.data(), end, value, std::chars_format::fixed).ptr};
}

/// Exact, in whole millionths.
int orientation(const point3& p, const point3& q, const point3& r) {
    // Rounding the difference removes the error of the subtraction. The products must fit in 64
    // bits: with differences up to 2000 each product stays within 4e18 and the determinant within
    // 8e18.
    const auto whole = [](double distance) { return std::llround(distance * 1e6); };
    const long long det = whole(q.x - p.x) * whole(r.y - p.y) - whole(q.y - p.y) * whole(r.x - p.x);
    // 1 when r lies left of the way from p to q, -1 when right, 0 when on the line: (0, 0), (1,
    // 0), (0, 1) gives 1.
    return (det > 0) - (det < 0);
}

/// Whether two lines cut through each other; touching is not crossing.
bool cross(const site& points, join s, join t) {
    // The product is -1 only when the ends lie on opposite sides of the line. An end on the line
    // makes it 0, so lines that share a point do not cross.
    const auto parts = [&](join line, join ends) {
        return orientation(points[line.a], points[line.b], points[ends.a]) *
                   orientation(points[line.a], points[line.b], points[ends.b]) <
               0;
    };
    // Both ways are needed, because one line may part the ends of the other only where it is
    // extended beyond its own end.
    return parts(s, t) && parts(t, s);
}

struct direction {
    long double x;
    long double y;

    direction(const point3& from, const point3& to)
        : x{static_cast<long double>(to.x) - from.x}, y{static_cast<long double>(to.y) - from.y} {}
};

long double dot(const direction& u, const direction& v) {
    return u.x * v.x + u.y * v.y;
}

/// Twice the area of the triangle, positive when it runs counter-clockwise.
long double twice_area(const point3& p, const point3& q, const point3& r) {
    const direction u{p, q};
    const direction v{p, r};
    return u.x * v.y - u.y * v.x;
}

} // namespace

// `moved` leaves z alone, so moved points fit the plane only with the same origin passed here: (8,
// 8) gives 101, and so does (500008, 4100008) with `map_origin`.
double tilted_plane(const point3& point, const point3& origin) {
    return 100 + 0.25 * (point.x - origin.x) - 0.125 * (point.y - origin.y);
}

site scattered(int count, double size, unsigned seed) {
    // The generator is the same in every standard library; the distributions are not.
    std::mt19937 random{seed};
    // Scales a number of 32 bits by 2^-32 into the range from 0 up to but not including 1, then by
    // `size`.
    const auto coordinate = [&] { return size * std::ldexp(static_cast<double>(random()), -32); };
    site points;
    while (std::ssize(points) < count) {
        // Drawn in a statement of its own, since the order in which arguments are evaluated is
        // open and a compiler could otherwise swap x and y.
        const double x = coordinate();
        points.push_back(on_plane(x, coordinate()));
    }
    return points;
}

// The point at a row and column has the index row * side + column. With spacing 10 and 90 degrees,
// column 1 of row 0 lies at (0, 10) and row 1 of column 0 at (-10, 0).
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

// The hills depend on x and y, so roughening must come before moving if a moved site is to keep
// the same shape.
site roughened(site points) {
    for (point3& p : points)
        p.z = millionths(100 + 12 * std::sin(p.x / 17) * std::cos(p.y / 23) +
                         3 * std::sin((p.x + 2 * p.y) / 11));
    return points;
}

// Rounds again, since adding a large origin leaves an error in the last bits. The z of `origin` is
// not used.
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
    // The expectation below does not end the method, so the files are read even after a failed
    // build.
    write(std::string{name} + "pnt.txt", point_text(points));
    EXPECT_TRUE(succeeded(run_program("qortin", {"site", std::string{name}}, options)));
    return stored_surface(name);
}

disk_tin surface_test::stored_surface(std::string_view name) const {
    return read_tin(file(name));
}

// Keeps the obstacle with the smallest share of the way, 0 at b and 1 at a. Points are looked at
// first and only a smaller share replaces one, so at a tie the point wins.
obstacle first_obstacle(const site& points, const std::vector<join>& fixed, join line) {
    const point3& a = points.at(line.a);
    const point3& b = points.at(line.b);
    std::optional<std::pair<long double, obstacle>> first;
    const auto meet = [&](long double share_of_the_way, obstacle what) {
        if (!first || share_of_the_way < first->first) first = {share_of_the_way, what};
    };
    for (const point3& p : points) {
        // The ends are told by their address, not by their place. Orientation 0 holds along the
        // whole straight line, so the box confines the search to the part between the ends.
        if (&p == &a || &p == &b || orientation(a, b, p) != 0 || !in_box(a, b, p)) continue;
        // The projection on the way from b to a: with b at (0, 0), a at (10, 0) and p at (4, 0) it
        // is 40 / 100 = 0.4.
        meet(dot({b, p}, {b, a}) / dot({b, a}, {b, a}), obstacle::point);
    }
    for (const join edge : fixed) {
        if (!cross(points, line, edge)) continue;
        const point3& c = points[edge.a];
        const point3& d = points[edge.b];
        // The areas stand in the ratio of the distances of b and a from the fixed line and have
        // opposite signs, so the divisor is not 0. With b 3 away and a 7 away on the other side,
        // the share is 3 / (3 + 7) = 0.3.
        meet(twice_area(c, d, b) / (twice_area(c, d, b) - twice_area(c, d, a)),
             obstacle::fixed_line);
    }
    return first ? first->second : obstacle::none;
}

} // namespace qor::test
