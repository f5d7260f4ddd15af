/*
 * Writes contours to a binary draft and single points to a text draft, and puts them in place
 * together at the end. Each contour goes through `begin_contour`, `add_vertex` and `end_contour`,
 * in that order. Counts and extents are known only afterwards, so their places are filled first
 * and written over later.
 */
#include "programs/zintar/contour_output.h"

#include "platform/text.h"
#include "support/checked_io.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

#include <vector>

namespace qor {
namespace {

void require_written(bool written) {
    if (!written) fatal_code(error_code::writing);
}

} // namespace

contour_output::contour_output()
    : contour_draft_{get_fname(run.surface_name, contour_file_ending)},
      contours_{contour_draft_.create()} {
    if (!contours_.is_open())
        fatal_code(error_code::not_found,
                   formatted("Unable to open file <%s>.", contour_draft_.target().c_str()));
    // Holds the place; `complete` writes the header again with the final extents.
    write_contour_header();
}

template <class Layout> void contour_output::write(const Layout& value) {
    require_written(write_checked(contours_, encode(value)));
}

void contour_output::seek(std::int64_t position) {
    require_written(seek_checked(contours_, position));
}

void contour_output::write_contour_header() {
    seek(0);
    write(header_);
}

void contour_output::begin_contour() {
    // Never 0 behind the header, which is what `has_contours` relies on.
    contour_position_ = contours_.tell();
    vertex_count_ = 0;
    write(vertex_count_);
}

void contour_output::add_vertex(const point3& vertex) {
    // Checked before writing, since such a value would also spoil the extents of the whole file.
    if (!is_finite(vertex)) fatal_code(error_code::bad_entity);
    write(vertex);
    ++vertex_count_;
    widen(header_.extents, vertex);
}

void contour_output::end_contour() {
    seek(contour_position_);
    write(vertex_count_);
    // Back to the end, or the next contour would overwrite this one's vertices.
    seek(contours_.size());
}

void contour_output::add_spot(const point3& spot) {
    if (!spot_draft_) {
        spot_draft_.emplace(get_fname(run.surface_name, spot_file_ending));
        spots_ = text_writer{spot_draft_->path()};
        if (!spots_.is_open() || !spot_draft_->may_replace_target())
            fatal_code(error_code::writing, "Unable to open temporary point file.");
    }
    require_written(spots_.write(formatted("0 %lf %lf %lf\n", spot.x, spot.y, spot.z)));
}

void contour_output::complete() {
    write_contour_header();
    // Both files must be closed without error before either draft replaces its target.
    require_written(close_checked(contours_) && (!spot_draft_ || spots_.close()));
    std::vector<const draft_file*> drafts{&contour_draft_};
    if (spot_draft_) drafts.push_back(&*spot_draft_);
    require_written(commit_work(drafts) == nullptr);
}

} // namespace qor
