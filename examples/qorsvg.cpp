// qorsvg <in.dxb>... <out.svg>: shows drawings as the drawing program would, in one plan view.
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

void draw(const std::vector<std::string>& args) {
    // With the picture's name forgotten, the last drawing would be written over.
    if (args.size() < 3 || !upper_case(args.back()).ends_with(".SVG"))
        fail_run("Usage: qorsvg <in.dxb>... <out.svg>");

    drawing all;
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        const drawing items = load_drawing(args[i]);
        all.insert(all.end(), items.begin(), items.end());
    }
    save_picture(args.back(), plan_view_svg(all));
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    qor::draw({argv, argv + argc});
    return qor::exit_normal;
}
