#pragma once

// The printer is the file or device named by $QOR_PRINTER.

#include "platform/text_file.h"

#include <cstdint>

namespace qor {

/// The status byte of the BIOS printer service.
enum class printer_status : std::uint8_t {
    not_found = 0x00,
    busy = 0x10,
    off_line = 0x18,
    out_of_paper = 0x38,
    ready = 0x90,
};

/// Ready when it opens for appending, off-line when it does not, not found when none is named.
printer_status read_printer_status();

/// A writer that appends to the printer; it is not open unless the printer is ready.
text_writer open_printer();

} // namespace qor
