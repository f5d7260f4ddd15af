#pragma once

// Sites to test on, and lines between their points. Coordinates are whole millionths, so they
// pass through a text file unchanged.

#include "terrain/geometry.h"
#include "tests/harness/project.h"
#include "tests/harness/tin_checker.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

using site = std::vector<point3>;

inline constexpr point3 map_origin{500000, 4100000, 0};

/// 100 + 0.25 x - 0.125 y, with x and y taken from `origin`: every elevation on it is known.
double tilted_plane(const point3& point, const point3& origin = {});

// Each of these lies on the tilted plane.

/// `count` points in the square from (0, 0) to (size, size); the same for the same seed.
site scattered(int count, double size = 100, unsigned seed = 1);
/// `side` x `side` points from (0, 0), turned around that corner by `degrees`.
site square_grid(int side, double spacing = 10, double degrees = 0);

/// The same points on hills and hollows in place of the plane.
site roughened(site points);
/// The same points with their x and y moved by `origin`.
site moved(site points, const point3& origin);

/// A straight line between two points of a site, by their indexes.
struct join {
    int a;
    int b;
};

/// What a line meets first on its way from its end b to a: nothing, a point of the site, or one of
/// `fixed` that it crosses. From the points alone; the ends must differ.
enum class obstacle { none, point, fixed_line };
obstacle first_obstacle(const site& points, const std::vector<join>& fixed, join line);

/// The points as the text of a random point file.
std::string point_text(const site& points);

/// A line of a survey point file, without its end: each field from the start of its column of 8,
/// 20, 10, 12, 24 and 24 characters, and a longer one pushing those behind it on.
std::string survey_line(const std::string& code, const std::string& description,
                        const std::string& name, const std::string& elevation, const std::string& x,
                        const std::string& y);

/// A project in which surfaces are built, by `qortin`.
class surface_test : public project_test {
public:
    /// Builds the surface and returns what is on the disk. The test fails when the build does.
    disk_tin build_surface(const site& points, std::string_view name = "north",
                           const run_options& options = {}) const;
    disk_tin stored_surface(std::string_view name = "north") const;
};

} // namespace qor::test
