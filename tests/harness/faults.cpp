/*
 * Writes fault files from disk_fault values and reads them back, both by the offsets in
 * fault_layout. The writer puts a leading record first, then the header, then each fault with its
 * vertices right behind it, and computes every link from the record sizes before the target
 * exists. The reader follows those links from the header. Its checks throw through require, and
 * read_fault_file turns the first one that fails into a test failure.
 */
#include "tests/harness/faults.h"

#include "tests/harness/project.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <stdexcept>

namespace qor::test {
namespace {

namespace layout = fault_layout;

constexpr int header_at = layout::header::at;
constexpr int header_size = layout::header::size;
constexpr int fault_size = layout::fault::size;
constexpr int vertex_size = layout::vertex::size;
// Fixed, so that the same faults give the same bytes.
constexpr int created = 1'000'000'000;

/// The frame and the version block with which every record begins.
std::string record_start(int length) {
    using word = std::uint16_t;
    // The casts matter, because bytes_of writes each number in the width of its type. The length
    // is that of the whole record, these 16 bytes included.
    return bytes_of(static_cast<word>(length), word{0}, word{11}, word{10}, created, created);
}

// Fills up with zero bytes, so "S" in 2 bytes becomes S and a terminator. A longer text is cut: a
// description of 32 characters or more leaves no terminator, and text_in then rejects the field.
std::string padded(std::string text, std::size_t size) {
    text.resize(size);
    return text;
}

// The fault at `at`, followed by its vertices. With two vertices and `at` 300, the vertices lie at
// 368 and 424, and the next fault at 480.
std::string fault_records(const disk_fault& fault, int at, bool is_last) {
    const int first = at + fault_size;
    const int end = first + vertex_size * static_cast<int>(fault.vertices.size());
    // A link of 0 ends a chain, so it stands for no vertices here and for no next fault behind the
    // last one.
    std::string bytes = record_start(fault_size) +
                        bytes_of(first == end ? 0 : first, is_last ? 0 : end, fault.number) +
                        padded(fault.kind, 2) + padded(fault.description, 32) + padded("", 2) +
                        bytes_of(at);
    int own = first;
    for (const point3& p : fault.vertices) {
        const int next = own + vertex_size;
        bytes += record_start(vertex_size) + bytes_of(next == end ? 0 : next, p.x, p.y, p.z) +
                 padded("", 8) + bytes_of(own);
        own = next;
    }
    return bytes;
}

std::string header_record(const std::vector<disk_fault>& faults) {
    int vertex_count = 0;
    // Starting values that any usual coordinate replaces. Without an "S" fault they go into the
    // file as they are, with max below min.
    point3 max{-1e21, -1e21, -1e21};
    point3 min{1e21, 1e21, 1e21};
    double z_sum = 0;
    for (const disk_fault& fault : faults) {
        vertex_count += static_cast<int>(fault.vertices.size());
        // The vertex count above takes in every kind, the extents and the sum of elevations only
        // "S".
        if (fault.kind != "S") continue;
        for (const point3& p : fault.vertices) {
            max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
            min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
            z_sum += p.z;
        }
    }
    // The link to the first fault is set even when there is none. It then equals the length of the
    // file, which is how read_records recognises an empty one.
    return record_start(header_size) +
           bytes_of(header_at + header_size, static_cast<int>(faults.size()), vertex_count) +
           padded("site", 10) + padded("", 82) + bytes_of(max, min, z_sum) + padded("", 16) +
           bytes_of(header_at);
}

void require(bool holds, const char* otherwise, int at) {
    if (!holds) throw std::runtime_error{"the record at " + std::to_string(at) + ' ' + otherwise};
}

std::string_view framed_record(std::string_view bytes, int at, int size) {
    // Must come before substr, which throws std::out_of_range for a position beyond the end; that
    // is no runtime_error, and read_fault_file would not catch it. In a file shorter than the
    // record the right side is negative, so every position fails.
    require(at >= 0 && at <= std::ssize(bytes) - size, "is not within the file", at);
    const std::string_view record = bytes.substr(at, size);
    require(number_at<std::uint16_t>(record, layout::length) == size, "has the wrong length", at);
    require(number_at<std::uint16_t>(record, layout::type) == 0, "has the wrong type", at);
    return record;
}

std::string_view record_at(std::string_view bytes, int at, int size) {
    const std::string_view record = framed_record(bytes, at, size);
    // Catches a link that leads to bytes which only look like a record of the right size.
    require(number_at<int>(record, size - 4) == at, "has the wrong own position", at);
    return record;
}

void check_version(std::string_view record, int at) {
    require(number_at<std::uint16_t>(record, layout::major_version) == 11 &&
                number_at<std::uint16_t>(record, layout::minor_version) == 10,
            "is not of version 11.10", at);
}

std::string text_in(std::string_view field, int at) {
    // The return below reads up to the first zero byte, and this check keeps that within the
    // field.
    require(field.find('\0') != std::string_view::npos, "has a text without its end", at);
    return field.data();
}

/// Reads the fault at `at` and moves that on to the next one.
disk_fault read_fault(std::string_view bytes, int& at) {
    // `at` keeps its value until the whole fault is read, so that the messages below name this
    // fault.
    const std::string_view record = record_at(bytes, at, fault_size);
    disk_fault fault{number_at<int>(record, layout::fault::number),
                     text_in(record.substr(layout::fault::kind, 2), at),
                     text_in(record.substr(layout::fault::description, 32), at)};
    int expected = at + fault_size;
    for (int next = number_at<int>(record, layout::fault::first_vertex); next != 0;
         expected += vertex_size) {
        // Vertices have to follow each other without a gap. This also ends the loop on a damaged
        // chain: each step moves on by one record, so a link back to an earlier vertex fails here
        // instead of going round for ever.
        require(next == expected, "has vertices that do not lie in order behind it", at);
        const std::string_view vertex = record_at(bytes, next, vertex_size);
        fault.vertices.push_back(number_at<point3>(vertex, layout::vertex::position));
        next = number_at<int>(vertex, layout::vertex::next_vertex);
    }
    at = number_at<int>(record, layout::fault::next_fault);
    return fault;
}

// Fills `file` step by step, so the caller keeps what was read before a check throws.
void read_records(std::string_view bytes, disk_fault_file& file) {
    check_version(framed_record(bytes, 0, header_at), 0);
    const std::string_view header = record_at(bytes, header_at, header_size);
    check_version(header, header_at);
    file = {.first_fault = number_at<int>(header, layout::header::first_fault),
            .fault_count = number_at<int>(header, layout::header::fault_count),
            .vertex_count = number_at<int>(header, layout::header::vertex_count),
            .project = text_in(header.substr(layout::header::project, 10), header_at),
            .description = text_in(header.substr(layout::header::description, 82), header_at),
            .max = number_at<point3>(header, layout::header::max),
            .min = number_at<point3>(header, layout::header::min),
            .z_sum = number_at<double>(header, layout::header::z_sum)};

    // A file that has never had a fault points to where the first one will go.
    int at = std::ssize(bytes) == file.first_fault ? 0 : file.first_fault;
    std::ptrdiff_t vertices = 0;
    while (at != 0) {
        // Bounds the walk, since a chain of faults may lead anywhere in the file: one that returns
        // to an earlier fault runs into the count.
        require(std::ssize(file.faults) < file.fault_count, "is beyond the fault count", at);
        file.faults.push_back(read_fault(bytes, at));
        vertices += std::ssize(file.faults.back().vertices);
    }
    require(std::ssize(file.faults) == file.fault_count, "counts too many faults", header_at);
    require(vertices <= file.vertex_count, "counts too few vertices", header_at);
}

} // namespace

// Coordinates have to be equal to the last bit, with no tolerance, as they are stored as doubles.
bool operator==(const disk_fault& a, const disk_fault& b) {
    const auto same = [](const point3& p, const point3& q) {
        return p.x == q.x && p.y == q.y && p.z == q.z;
    };
    return a.number == b.number && a.kind == b.kind && a.description == b.description &&
           std::ranges::equal(a.vertices, b.vertices, same);
}

std::ostream& operator<<(std::ostream& stream, const disk_fault& fault) {
    // Two faults that compare as different can still print alike when they differ beyond 15
    // digits. The precision stays set on the stream afterwards.
    stream << fault.number << ' ' << fault.kind << ' ' << std::quoted(fault.description)
           << std::setprecision(15);
    for (const point3& p : fault.vertices)
        stream << " (" << p.x << ", " << p.y << ", " << p.z << ')';
    return stream;
}

std::string fault_file_bytes(const std::vector<disk_fault>& faults) {
    std::string records = header_record(faults);
    // Where the next record goes, from the start of the file; `records` itself lacks the leading
    // record, hence the added header_at. It is evaluated anew at each call.
    const auto end = [&] { return header_at + static_cast<int>(records.size()); };
    for (const disk_fault& fault : faults)
        records += fault_records(fault, end(), &fault == &faults.back());
    return record_start(header_at) + bytes_of(0, end(), 0) + records;
}

// After a failure the result holds only what was read up to the broken record.
disk_fault_file read_fault_file(std::string_view bytes) {
    disk_fault_file file;
    try {
        read_records(bytes, file);
    } catch (const std::runtime_error& broken) {
        ADD_FAILURE() << "a broken fault file: " << broken.what();
    }
    return file;
}

} // namespace qor::test
