#include "programs/morvat/passes.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "programs/morvat/query_screen.h"
#include "programs/morvat/water_drop.h"
#include "terrain/data_files.h"
#include "terrain/dtm.h"
#include "terrain/locate.h"
#include "terrain/run.h"

#include <vector>

namespace qor {
namespace {

/// A smaller difference between two surfaces counts as none.
constexpr double least_difference = 0.01;

[[noreturn]] void fail_to_open(const std::string& path) {
    fatal_error("Unable to open output file " + path);
}

/// The draft of a text, which is not open when its target may not be replaced.
text_writer create_text(const draft_file& draft) {
    return draft.may_replace_target() ? text_writer{draft.path()} : text_writer{};
}

/// The results of a surface, written a line at a time into their draft.
class result_file {
public:
    explicit result_file(const draft_file& draft)
        : path_{draft.target()}, text_{create_text(draft)} {
        if (!text_.is_open()) fail_to_open(path_);
    }

    /// Appends two columns with a blank between them.
    void add_pair(double first, double second) {
        append_real(line_, first, width, decimals);
        add_column(second);
    }

    void add_column(double value) {
        line_ += ' ';
        append_real(line_, value, width, decimals);
    }

    void end_line(std::string_view ending = "\n") {
        if (!text_.write(line_.append(ending))) fail_to_write();
        line_.clear();
    }

    void close() {
        if (!text_.close()) fail_to_write();
    }

private:
    static constexpr int width = 15;
    static constexpr int decimals = 6;

    [[noreturn]] void fail_to_write() const { fatal_error("Unable to write output file " + path_); }

    std::string path_;
    text_writer text_;
    std::string line_;
};

/// Counts the points on the screen and passes over those beyond the extents.
std::optional<point3> next_within_extents(point_reader& points) {
    while (const std::optional<point3> point = points.next()) {
        show_record_count(points.record());
        if (contains(dtm.header.extents, *point)) return point;
        show_out_of_bounds(*point, points.record());
    }
    return std::nullopt;
}

} // namespace

const draft_file* query_results::add_current_surface() {
    // A surface named twice has one file, which a draft of its own would take from the first.
    const std::string target = get_fname(run.current_surface, data_file::ran_txt);
    for (const draft_file& draft : drafts_)
        if (same_file(draft_file::path_for(target), draft.path())) return nullptr;
    // The surfaces and their points give the results again at any time, so they need not wait for
    // the disk.
    return &drafts_.emplace_back(target, durability::cached);
}

void query_results::keep() const {
    std::vector<const draft_file*> all;
    for (const draft_file& draft : drafts_)
        all.push_back(&draft);
    if (const draft_file* failed = commit_work(all))
        fatal_error("Unable to replace file " + failed->target());
}

void write_elevations(point_reader& points, bool name_records, query_results& drafts) {
    result_file results{*drafts.add_current_surface()};
    show_record_label(false);
    while (const std::optional<point3> point = next_within_extents(points)) {
        const double z = elevation_at(*point);
        if (z == no_elevation) {
            show_out_of_bounds(*point,
                               name_records ? std::optional{points.record()} : std::nullopt);
            continue;
        }
        results.add_pair(point->x, point->y);
        results.add_column(z);
        results.end_line();
    }
    results.close();
}

void write_comparison(query_results& drafts) {
    const draft_file* draft = drafts.add_current_surface();
    if (!draft) return;

    result_file results{*draft};
    point_reader points{drafts.first().path(), point_reader::fields::xyz};
    if (!points.is_open()) fail_to_open(drafts.first().target());

    show_record_label(true);
    while (const std::optional<point3> point = next_within_extents(points)) {
        const double z = elevation_at(*point);
        if (z == no_elevation) {
            show_out_of_bounds(*point, points.record());
            continue;
        }
        const bool differs = std::abs(z - point->z) >= least_difference;
        results.add_pair(point->x, point->y);
        results.add_pair(point->z, z);
        if (differs) results.add_column(z - point->z);
        results.end_line(differs ? "\n" : " 0.0\n");
    }
    results.close();
}

void draw_trails(point_reader& points, binary_file& drawing) {
    show_record_label(false);
    while (const std::optional<point3> point = next_within_extents(points))
        if (!water_drop_trail(drawing, *point)) show_out_of_bounds(*point, points.record());
}

} // namespace qor
