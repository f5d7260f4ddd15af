/*
 * Writes and reads contour files byte by byte from `contour_layout`, so that tests can check the
 * library against an independent account of the format.
 */
#include "tests/harness/contours.h"

#include "tests/harness/project.h"

#include <cstdint>

namespace qor::test {

std::string contour_file_bytes(const std::vector<disk_contour>& contours,
                               const rectangle& extents) {
    using namespace contour_layout;
    std::string bytes = std::string{title} + bytes_of(extents);
    // Fills the header up with zeros: 28 bytes of title and 32 of extents, then 64 more, make 124.
    bytes.resize(header_size);
    for (const disk_contour& contour : contours) {
        bytes += bytes_of(static_cast<std::int32_t>(contour.size()));
        for (const point3& vertex : contour)
            bytes += bytes_of(vertex.x, vertex.y, vertex.z);
    }
    return bytes;
}

std::vector<disk_contour> read_contour_file(std::string_view bytes) {
    using namespace contour_layout;
    std::vector<disk_contour> contours;
    if (bytes.size() < header_size || bytes.substr(0, title.size()) != title) {
        ADD_FAILURE() << "a contour file without its header";
        return contours;
    }
    for (std::size_t at = header_size; at < bytes.size();) {
        const std::size_t start = at;
        const auto count = number_at<std::int32_t>(bytes, at);
        at += sizeof count;
        // The first test keeps the unsigned subtraction from wrapping, and dividing avoids a
        // product that could overflow. With 40 bytes left, 40 / 24 = 1, so a count of 2 is
        // refused.
        if (at > bytes.size() || count < 0 ||
            (bytes.size() - at) / vertex_size < static_cast<std::size_t>(count)) {
            ADD_FAILURE() << "a contour file that ends inside the contour at " << start;
            // The contours read so far are still returned.
            return contours;
        }
        disk_contour& contour = contours.emplace_back();
        for (int i = 0; i < count; ++i, at += vertex_size)
            contour.push_back(number_at<point3>(bytes, at));
    }
    return contours;
}

} // namespace qor::test
