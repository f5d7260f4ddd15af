// A program for the tests alone: one form in the frame of a run, which reports what was entered.

#include "platform/text.h"
#include "support/messages.h"
#include "terrain/run.h"
#include "terrain/screens.h"

using namespace qor;

int main(int argc, char** argv) {
    start_run({argv, argv + argc}, 1, "Usage: sample_form <project>");
    init_screen();
    show_title("Sample form");
    register_hot_key(scan_code::insert, [] {
        message("A message over the form.");
        return key_code{0};
    });

    double base = 100.25;
    std::int16_t ranges = 4;
    std::string layer = "TIN";
    bool skirts = true;
    const form_row rows[] = {
        {11, 5, "  Base: ", real_field(base, -11, 4)},
        {12, 5, "Ranges: ", int_field(ranges, 3)},
        {13, 5, " Layer: ", text_field(layer, -30)},
        {23, 5, "Skirts: ", switch_field(skirts)},
    };
    run_form_or_abort(rows);
    finish(formatted("%g %d %s %s", base, ranges, layer.c_str(), skirts ? "ON" : "OFF"));
}
