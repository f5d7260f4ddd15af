#include "programs/zintar/layers.h"

#include "platform/memory.h"
#include "platform/text.h"
#include "platform/text_file.h"

#include <algorithm>

namespace qor {
namespace {

constexpr std::size_t first_layer_argument = 3;
constexpr std::size_t longest_layer_line = 80;

std::string layer_on_line(const std::string& line) {
    const out_of_memory_message no_room{"Out of RAM"};
    return upper_case(line);
}

layer_list read_layer_file(const std::string& path) {
    text_reader file{path};
    if (!file.is_open())
        fatal_error(formatted("Unable to open file <%s>, for reading", path.c_str()));

    const out_of_memory_message no_room{"Out of Ram for layer list "};
    layer_list layers;
    for (std::string line; file.read_line(line);) {
        if (line.size() > longest_layer_line)
            fatal_error(formatted("Layer name too long in file <%s>.", path.c_str()));
        if (!line.empty()) layers.push_back(layer_on_line(line));
    }
    if (file.failed()) fatal_code(error_code::reading);
    return layers;
}

} // namespace

std::optional<layer_list> chosen_layers(const arguments& args) {
    if (run.f_switch) return read_layer_file(run.project_dir + "layers.txt");

    layer_list layers;
    for (std::size_t i = first_layer_argument; i < args.size(); ++i)
        if (!is_switch(args[i])) layers.push_back(upper_case(args[i]));
    if (layers.empty()) return std::nullopt;
    return layers;
}

bool layer_in_list(std::string_view name, const layer_list& layers) {
    return std::ranges::find(layers, name) != layers.end();
}

} // namespace qor
