#pragma once

// A project's options, kept in its defaults file as nine blocks that are read and written whole.

#include "platform/binary_file.h"
#include "support/defaults_blocks.h"

#include <span>
#include <string>
#include <string_view>

namespace qor {

/// The program's copy of the blocks. A block is all zero until it is read.
struct project_defaults {
    general_block general;
    printer_block printer;
    tin_block tin;
    contour_block contour;
    thrd_block thrd;
    ran_block ran;
    grdv_block grdv;
    volume_contour_block volume_contour;
    aeav_block aeav;
};
inline project_defaults defaults;

/// The name under which the prototype, from which new projects are copied, is read and written.
inline constexpr std::string_view prototype_project = "qor";

std::string defaults_path(std::string_view project);

/// The project's defaults file, opened so. When it does not open, that is shown in a message
/// window, which names `routine`, and the file is not open.
binary_file open_defaults(std::string_view project, file_mode mode, const char* routine);

/// Read or write the bytes of the block `type`; any type but 1 to 8 means the general block.
/// A failure has been shown in a message window when these return false.
bool get_defaults(std::span<std::byte> block, int type, std::string_view project);
bool set_defaults(std::span<const std::byte> block, int type, std::string_view project);

/// `block` stays as it was when it cannot be read.
template <class Block> bool get_defaults(Block& block, std::string_view project) {
    layout_bytes<Block> bytes;
    if (!get_defaults(bytes, Block::type, project)) return false;
    block = decode<Block>(bytes);
    return true;
}

template <class Block> bool set_defaults(const Block& block, std::string_view project) {
    return set_defaults(encode(block), Block::type, project);
}

/// `get_defaults` from the defaults file at `path`, for a reader outside a run. It shows nothing.
bool read_defaults_file(std::string_view path, std::span<std::byte> block, int type);
template <class Block> bool read_defaults_file(std::string_view path, Block& block) {
    layout_bytes<Block> bytes;
    if (!read_defaults_file(path, bytes, Block::type)) return false;
    block = decode<Block>(bytes);
    return true;
}

/// Writes the head and nine blocks of zeros into a new file. The caller closes it.
[[nodiscard]] bool create_default_file(binary_file& file);
/// `set_defaults` for a file that is open already.
[[nodiscard]] bool write_defaults_block(binary_file& file, std::span<const std::byte> block,
                                        int type);

} // namespace qor
