#include "programs/zintar/contour_output.h"

#include "platform/process.h"
#include "platform/text.h"
#include "support/checked_io.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

namespace qor {
namespace {

std::string final_path(std::string_view ending) {
    return get_fname(run.surface_name, ending);
}

std::string draft_path(std::string_view ending) {
    return final_path(ending) + ".new";
}

void require_written(bool written) {
    if (!written) fatal_code(error_code::writing);
}

} // namespace

contour_output::contour_output()
    : contour_draft_{draft_path(contour_file_ending)}, contours_{contour_draft_.path(),
                                                                 file_mode::create} {
    const std::string path = final_path(contour_file_ending);
    if (!contours_.is_open() || is_write_protected(path))
        fatal_code(error_code::not_found, formatted("Unable to open file <%s>.", path.c_str()));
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
    contour_position_ = contours_.tell();
    vertex_count_ = 0;
    write(vertex_count_);
}

void contour_output::add_vertex(const point3& vertex) {
    if (!is_finite(vertex)) fatal_code(error_code::bad_entity);
    write(vertex);
    ++vertex_count_;
    widen(header_.extents, vertex);
}

void contour_output::end_contour() {
    seek(contour_position_);
    write(vertex_count_);
    seek(contours_.size());
}

void contour_output::add_spot(const point3& spot) {
    if (!spot_draft_) {
        spots_ = text_writer{spot_draft_.emplace(draft_path(spot_file_ending)).path()};
        if (!spots_.is_open() || is_write_protected(final_path(spot_file_ending)))
            fatal_code(error_code::writing, "Unable to open temporary point file.");
    }
    require_written(spots_.write(formatted("0 %lf %lf %lf\n", spot.x, spot.y, spot.z)));
}

void contour_output::complete() {
    write_contour_header();
    require_written(close_checked(contours_) && (!spot_draft_ || spots_.close()));
    require_written(replace_earlier_files());
}

bool contour_output::replace_earlier_files() {
    const std::string contour_path = final_path(contour_file_ending);
    if (!spot_draft_) return contour_draft_.keep_as(contour_path);

    const std::string spot_path = final_path(spot_file_ending);
    if (!contour_draft_.get_ready_for(contour_path) || !spot_draft_->get_ready_for(spot_path))
        return false;
    const interrupt_pause together;
    return contour_draft_.keep_as(contour_path) && spot_draft_->keep_as(spot_path);
}

} // namespace qor
