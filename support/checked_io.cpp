/*
 * Each operation hands its outcome to one helper, which shows the message on failure and returns
 * the outcome unchanged.
 */
#include "support/checked_io.h"

#include "support/messages.h"

namespace qor {
namespace {

constexpr std::string_view write_failure = "Error Writing to file.";

bool checked(bool worked, std::string_view failure) {
    if (!worked) message(failure);
    return worked;
}

} // namespace

bool read_checked(binary_file& file, std::span<std::byte> bytes) {
    const bool whole = file.read(bytes) == bytes.size();
    // A short read at the end of the file shows two messages, this one and then the general one;
    // any other failure shows only the general one.
    if (!whole && file.is_open() && file.at_end()) message("End of file reached.");
    return checked(whole, "Error Reading from file.");
}

bool write_checked(binary_file& file, std::span<const std::byte> bytes) {
    return checked(file.write(bytes), write_failure);
}

bool seek_checked(binary_file& file, std::int64_t position) {
    return checked(file.seek(position), "Error setting file position.");
}

bool close_checked(binary_file& file) {
    return checked(file.close(), write_failure);
}

} // namespace qor
