// tembris: writes what a drawing holds inside a fence, or with /O outside it, as a new drawing.

#include "platform/console.h"
#include "platform/draft_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "programs/tembris/clipper.h"
#include "programs/tembris/fence_file.h"
#include "support/messages.h"
#include "terrain/data_files.h"
#include "terrain/run.h"

namespace qor {
namespace {

// Places in the argument list, where 0 is the program's own name. Only `side_switch` may be
// missing.
enum argument : std::size_t { project = 1, input_name, output_name, polygon_name, side_switch };

struct clip_paths {
    std::string input;
    std::string output;
    std::string polygon;
};

// Only the second character counts, in either case: "/o" and "-Outside" keep the outside. A
// missing switch, "/I" or a bare "O" keeps the inside.
placement kept_side(const arguments& args) {
    const bool outside =
        args.size() > side_switch && upper_case(args[side_switch]).find('O', 1) == 1;
    return outside ? placement::outside : placement::inside;
}

void protect_inputs(const clip_paths& paths) {
    // The draft's name is compared too, because the drawing is written there first and would
    // destroy an input of that name before the output is replaced.
    for (const std::string& input : {paths.input, paths.polygon})
        if (same_file(input, paths.output) || same_file(input, draft_file::path_for(paths.output)))
            fatal_error(
                formatted("The output would overwrite the input file <%s>.", input.c_str()));
}

/// The run's status and the project's options are written by name, and change through drafts of
/// their own, so a drawing given any of those names would be lost or would spoil them, whether
/// the file is there yet or not.
void protect_project_files(std::string_view output_name) {
    for (const std::string& own : {std::string{"err.log"}, run.project_name + ".dft"})
        for (const std::string& name : {own, draft_file::path_for(own)})
            if (upper_case(output_name) == upper_case(name))
                fatal_error(formatted("The output would overwrite the project's file <%s%s>.",
                                      run.project_dir.c_str(), name.c_str()));
}

void clip_drawing(const clip_paths& paths, const fence& area, placement kept) {
    // The new drawing grows in the draft, so a run that ends before `commit_work` leaves an
    // earlier output as it was.
    const draft_file draft{paths.output};
    dxf_files dxf;
    if (!draft.may_replace_target() || !dxf_open(dxf, paths.input, draft.path()))
        fatal_code(error_code::not_found, formatted("Unable to open <%s> or <%s>.",
                                                    paths.input.c_str(), paths.output.c_str()));
    if (dxf.input.form() == dxf_form::binary)
        fatal_error(formatted("Unable to clip the binary DXF file <%s>.", paths.input.c_str()));

    if (!dxf_skip_to_entities(dxf, dxf_header::copied))
        fatal_code(error_code::writing, dxf_write_failure);
    clip_entities(dxf, paths.input, area, kept);
    // Closing comes before the commit, since a write may fail as late as that and an incomplete
    // draft must not replace the target.
    if (!dxf_close(dxf)) fatal_code(error_code::writing, dxf_write_failure);
    // `commit_work` returns null on success; anything else means failure.
    if (commit_work({&draft})) fatal_code(error_code::writing, "Writing DXF File.");
}

} // namespace
} // namespace qor

int main(int argc, char** argv) {
    using namespace qor;
    const arguments args{argv, argv + argc};

    // This has to precede every use of `args` by name. Five entries are needed, the program's name
    // included.
    if (args.size() <= polygon_name)
        fatal_code(error_code::command_line,
                   "Usage: tembris <project> <dxfin> <dxfout> <polygon> </I/O>");
    console_print(formatted("\nAutoCAD DXF Fence Clipper.\nQOR DTM Version %s", suite_version));
    parse_command_line(args);
    install_ctrl_c();
    // Takes the name as it was typed, and needs the project's name in `run`, so it follows
    // `parse_command_line`.
    protect_project_files(args[output_name]);

    const clip_paths paths{.input = project_file(args[input_name]),
                           .output = project_file(args[output_name]),
                           .polygon = project_file(args[polygon_name])};
    const fence area{read_fence(paths.polygon)};
    // Must come before `clip_drawing`, which opens the draft for writing; until here the inputs
    // have only been read.
    protect_inputs(paths);
    clip_drawing(paths, area, kept_side(args));
    console_print("\n");
    finish();
}
