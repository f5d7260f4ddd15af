#include "platform/printer.h"

#include "platform/process.h"

namespace qor {
namespace {

std::string printer_path() {
    return environment("QOR_PRINTER").value_or("");
}

} // namespace

printer_status read_printer_status() {
    if (printer_path().empty()) return printer_status::not_found;
    return open_printer().is_open() ? printer_status::ready : printer_status::off_line;
}

text_writer open_printer() {
    const std::string path = printer_path();
    return path.empty() ? text_writer{} : text_writer{path, file_mode::append};
}

} // namespace qor
