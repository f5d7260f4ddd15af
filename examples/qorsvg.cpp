// qorsvg [-u <unit>] [<project>.dft] [<surface>flt.bin] <in.dxb>... <out.svg>: shows drawings as
// the drawing program would, in one plan view. The project's defaults give the legend every range
// with its limits, a fault file adds the faults, and the unit (m unless given) names the scale.
// Its paths are the host's own.

#include "examples/dxb_reader.h"
#include "examples/plan_view.h"
#include "platform/process.h"
#include "platform/text.h"

#include <fstream>
#include <sstream>

namespace qor {
namespace {

drawing load_drawing(const std::string& path) {
    const std::ifstream file{path, std::ios::binary};
    if (!file) fail_run("Unable to open <" + path + ">.");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    try {
        return parse_dxb(bytes.str());
    } catch (const dxb_error& error) {
        fail_run("Unable to read <" + path + ">: " + error.what() + '.');
    }
}

void save_picture(const std::string& path, const std::string& svg) {
    std::ofstream file{path, std::ios::binary};
    file << svg;
    file.close();
    if (!file) fail_run("Unable to write <" + path + ">.");
}

[[noreturn]] void fail_usage() {
    fail_run("Usage: qorsvg [-u <unit>] [<project>.dft] [<surface>flt.bin] <in.dxb>... <out.svg>");
}

void draw(std::vector<std::string> args) {
    std::string unit = "m";
    if (args.size() > 2 && args[1] == "-u") {
        unit = args[2];
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    // With the picture's name forgotten, the last drawing would be written over.
    if (args.size() < 3 || !upper_case(args.back()).ends_with(".SVG")) fail_usage();

    drawing all;
    layer_notes notes;
    std::string fault_layer = "TIN-FLT";
    std::vector<std::string> fault_files;
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        const std::string name = upper_case(args[i]);
        drawing items;
        if (name.ends_with(".DFT"))
            items = range_layers(args[i], notes, fault_layer);
        else if (name.ends_with("FLT.BIN"))
            fault_files.push_back(args[i]);
        else
            items = load_drawing(args[i]);
        all.insert(all.end(), items.begin(), items.end());
    }
    // Read last, since the defaults name their layer wherever they stand among the inputs.
    for (const std::string& path : fault_files) {
        const drawing faults = fault_lines(path, fault_layer);
        all.insert(all.end(), faults.begin(), faults.end());
    }
    save_picture(args.back(), plan_view_svg(all, notes, unit));
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    qor::draw({argv, argv + argc});
    return qor::exit_normal;
}
