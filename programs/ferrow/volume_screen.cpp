#include "programs/ferrow/volume_screen.h"

#include "programs/ferrow/window.h"

namespace qor {

void draw_volume_frame() {
    draw_frame(" Volume Options ");
    show_keys(22, 7, " F1: Help   F2: Add combination   F3: Print totals   ESC: Quit ");
}

void volume_key_help() {
    constexpr help_line lines[] = {
        {3, "           F2: ", "Adds a surface combination"},
        {4, "           F3: ", "Prints the totals"},
        {6, "          ESC: ", "Exits window"},
    };
    show_help_window(lines);
}

void no_action() {}

} // namespace qor
