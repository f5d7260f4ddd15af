/*
 * Finds, reads and writes single blocks of a defaults file at fixed offsets. A block's type is its
 * index into both the size table and the offset table, and block_offset checks the caller's size
 * against it before the file is touched. The functions that show messages chain their steps with
 * &&, so the first failure ends the work.
 */
#include "support/defaults.h"

#include "platform/process.h"
#include "platform/text.h"
#include "support/checked_io.h"
#include "support/directories.h"
#include "support/messages.h"

namespace qor {
namespace {

constexpr std::size_t block_count = 9;
// The last block and its end mark stop at 3900 + 256 + 4 = 4160; the rest of a new file is zeros.
constexpr std::size_t new_file_size = 10278;

// The order must follow the type constants, which is why the volume contours, type 7, stand apart
// from contour_block, type 3.
constexpr std::array<std::size_t, block_count> block_sizes{
    layout_size<general_block>, layout_size<printer_block>,        layout_size<tin_block>,
    layout_size<contour_block>, layout_size<thrd_block>,           layout_size<ran_block>,
    layout_size<grdv_block>,    layout_size<volume_contour_block>, layout_size<aeav_block>};

/// Follows every block.
constexpr std::array<std::byte, 4> block_end{};

/// The head is written for the drawing side. The suite itself never looks at it.
struct file_head {
    fixed_text<38> title;
    // Each offset is the previous one plus that block's size and the 4 bytes of block_end: 166 +
    // 512 + 4 = 682, then 682 + 724 + 4 = 1410. Changing a block's size would move all the blocks
    // behind it.
    std::array<file_offset, block_count> block_offsets{166,  682,  1410, 2672, 2932,
                                                       3192, 3324, 3640, 3900};
};

template <class Io> constexpr void transfer(Io& io, file_head& head) {
    io(head.title, head.block_offsets);
}

/// Where the block `type` lies, which the caller says has `size` bytes.
file_offset block_offset(int type, std::size_t size) {
    // A type such as 9 or -1 falls back to the general block, so its caller must still pass 512
    // bytes.
    const int block = type > 0 && type < int{block_count} ? type : general_block::type;
    if (size != block_sizes[block]) internal_error();
    return file_head{}.block_offsets[block];
}

} // namespace

binary_file open_defaults(std::string_view project, file_mode mode, const char* routine) {
    const std::string path = defaults_path(project);
    binary_file file{path, mode};
    if (!file.is_open())
        message(
            formatted("Unable to open file <%s>, for read/write in %s.", path.c_str(), routine));
    return file;
}

std::string defaults_path(std::string_view project) {
    // The prototype lies directly in the data directory, as qor.dft, while a project named bridge
    // has bridge\bridge.dft below it.
    std::string directory = project == prototype_project ? data_dir() : project_directory(project);
    return directory.append(project) + ".dft";
}

bool get_defaults(std::span<std::byte> block, int type, std::string_view project) {
    binary_file file = open_defaults(project, file_mode::read, "get_defaults");
    return file.is_open() && seek_checked(file, block_offset(type, block.size())) &&
           read_checked(file, block);
}

bool read_defaults_file(std::string_view path, std::span<std::byte> block, int type) {
    // Uses the file's own seek and read, since the checked versions would show messages.
    binary_file file{path, file_mode::read};
    return file.is_open() && file.seek(block_offset(type, block.size())) &&
           file.read(block) == block.size();
}

bool set_defaults(std::span<const std::byte> block, int type, std::string_view project) {
    binary_file file = open_defaults(project, file_mode::update, "set_defaults");
    return file.is_open() && write_defaults_block(file, block, type) && close_checked(file);
}

bool create_default_file(binary_file& file) {
    file_head head;
    // Ctrl-Z ends a text in DOS, so typing the file there shows the title without the binary data
    // behind it.
    head.title = "QOR Configuration file version 1.0\r\n\x1A";
    constexpr std::array<std::byte, new_file_size - layout_size<file_head>> zeros{};
    return write_checked(file, encode(head)) && write_checked(file, zeros);
}

bool write_defaults_block(binary_file& file, std::span<const std::byte> block, int type) {
    // The end mark needs no seek of its own, because writing the block leaves the position right
    // behind it.
    return seek_checked(file, block_offset(type, block.size())) && write_checked(file, block) &&
           write_checked(file, block_end);
}

} // namespace qor
