/*
 * Fills screen_colours from the colour file or from combinations of colour_table. The defaults
 * read the table when they are computed, so mono_colours affects them only if it is called first;
 * it leaves a block that is already filled as it is.
 */
#include "support/colours.h"

#include "platform/binary_file.h"
#include "support/directories.h"

namespace qor {
namespace {

std::string colour_file_path() {
    return acad_dir() + "qorsys.cfg";
}

// Also works on a whole attribute, as long as its foreground is below 8: white on blue is 1 x 16 +
// 7 = 23 and becomes 31. Brightening twice would carry into the background.
colour bright(colour foreground) {
    return static_cast<colour>(foreground + colour_table.intensity);
}

} // namespace

colour colour_on(colour foreground, colour background) {
    return static_cast<colour>(background * colour_table.background + foreground);
}

void mono_colours() {
    colour_values& t = colour_table;
    t.black = 0;
    t.blue = t.green = t.cyan = t.red = t.magenta = t.brown = t.white = 7;
}

void load_screen_config() {
    if (!read_screen_config()) default_screen_config();
}

void default_screen_config() {
    const colour_values& t = colour_table;
    colour_block& c = screen_colours;
    c.window = c.frame = colour_on(t.black, t.cyan);
    c.title = c.value = colour_on(bright(t.white), t.cyan);
    c.edit = c.message_edit = colour_on(t.black, t.white);
    c.message = c.message_frame = colour_on(bright(t.brown), t.red);
    c.message_title = c.message_prompt = colour_on(bright(t.white), t.red);
    c.beep_switch = 0;

    const colour on_blue = colour_on(t.white, t.blue);
    c.unused = {on_blue, bright(on_blue), bright(on_blue), c.edit, bright(on_blue)};
}

bool read_screen_config() {
    binary_file file{colour_file_path(), file_mode::update};
    return read_value(file, screen_colours);
}

bool write_screen_config() {
    binary_file file{colour_file_path(), file_mode::create};
    // Closing counts towards success because cached bytes may be written only then.
    return write_value(file, screen_colours) && file.close();
}

} // namespace qor
