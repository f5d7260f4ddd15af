/*
 * Checks the header as soon as the file is open, then hands out the contours chunk by chunk.
 * Between two calls the reader keeps the number of vertices still due and the vertex carried over
 * from a full chunk, and it begins a new contour once none is carried. A fault in the data ends
 * the run through fail, so callers have no error to handle.
 */
#include "programs/pashin/contour_reader.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "support/checked_io.h"
#include "terrain/point_writer.h"
#include "terrain/run.h"

#include <utility>

namespace qor {
namespace {

constexpr const char* breaks_off = "breaks off";

bool can_hold_vertices(const rectangle& box) {
    const point3 low{box.min_x, box.min_y};
    const point3 high{box.max_x, box.max_y};
    return fits_point_file(low) && fits_point_file(high) && contains(box, low);
}

} // namespace

contour_reader::contour_reader(std::string_view path) : path_{path}, file_{path, file_mode::read} {
    if (!file_.is_open())
        fatal_error(formatted("Unable to open file <%s>, for reading.", path_.c_str()));

    layout_bytes<contour_file_header> bytes;
    if (!read_checked(file_, bytes)) fail(breaks_off);
    header_ = decode<contour_file_header>(bytes);
    if (header_.title.str() != contour_file_header{}.title.str()) fail("has no contour data");
}

bool contour_reader::read_chunk(contour_chunk& chunk) {
    const out_of_memory_message no_room{"Out of Ram"};
    chunk.clear();
    // A contour of 2500 vertices comes as chunks of 1000, 1000 and 502, since the second and third
    // open with the carried vertex. The end of the file is accepted between contours; inside one,
    // it is a fault.
    if (carried_vertex_)
        chunk.push_back(*std::exchange(carried_vertex_, std::nullopt));
    else if (file_.at_end())
        return false;
    else
        begin_contour();

    for (; vertices_left_ > 0 && chunk.size() < longest_chunk; --vertices_left_)
        chunk.push_back(read_vertex());
    if (chunk.size() == longest_chunk) carried_vertex_ = chunk.back();
    return true;
}

void contour_reader::fail(const char* fault) const {
    fatal_code(error_code::reading, formatted("Contour file <%s> %s.", path_.c_str(), fault));
}

void contour_reader::begin_contour() {
    if (!read_value(file_, vertices_left_)) fail(breaks_off);
    if (vertices_left_ < 0) fail("has a negative vertex count");
    // The extents matter once there are vertices to bound, so an empty contour passes whatever
    // they hold.
    if (vertices_left_ > 0 && !can_hold_vertices(extents())) fail("has bad extents");
    ++contour_count_;
}

point3 contour_reader::read_vertex() {
    point3 vertex;
    if (!read_value(file_, vertex)) fail(breaks_off);
    if (!fits_point_file(vertex)) fail("has a bad coordinate");
    return vertex;
}

} // namespace qor
