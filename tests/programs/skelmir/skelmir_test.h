#pragma once

// Running the editor, and writing its commands.

#include "platform/text.h"
#include "tests/harness/sites.h"

namespace qor::test {

inline std::string add_points(const site& points) {
    std::string commands;
    for (const point3& p : points)
        commands += formatted("AP %.6f %.6f %.6f\r\n", p.x, p.y, p.z);
    return commands;
}

inline std::string segment_command(const char* code, const point3& from, const point3& to) {
    return formatted("%s %.6f %.6f %.6f %.6f\r\n", code, from.x, from.y, to.x, to.y);
}

/// `points` and the corners of the square that `scattered` fills, so that all of it can be edited.
inline site with_corners(site points) {
    points.insert(points.end(), {{0, 0, 100}, {100, 0, 125}, {100, 100, 112.5}, {0, 100, 87.5}});
    return points;
}

class skelmir_test : public surface_test {
public:
    using file_contents = std::map<std::string, std::string>;

    run_result edit(const std::string& commands, const run_options& options = {}) const {
        write("northtin.edx", commands);
        return run_program("skelmir", {"site", "north"}, options);
    }

    run_result trim(const std::string& diameter, const run_options& options = {}) const {
        return run_program("skelmir", {"site", "north", diameter}, options);
    }

    /// The surface after a run that has to succeed and to leave it sound.
    disk_tin surface_after(const run_result& result) const {
        EXPECT_TRUE(succeeded(result));
        disk_tin tin = stored_surface();
        EXPECT_TRUE(is_sound(tin));
        return tin;
    }

    /// The files of the surface but its backup, and any draft that was left beside them.
    file_contents surface_files() const {
        file_contents contents;
        for (const std::string& name : files())
            if (name.starts_with("north.") && name != "north.bak") contents[name] = read(name);
        return contents;
    }

    void put_back(const file_contents& contents) const {
        for (const auto& [name, bytes] : surface_files())
            std::filesystem::remove(file(name));
        for (const auto& [name, bytes] : contents)
            write(name, bytes);
    }
};

} // namespace qor::test
