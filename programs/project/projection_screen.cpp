/*
 * Shows the labels of the run and settles the projection layer, which is edited in place in the
 * shared defaults.
 */
#include "programs/project/projection_screen.h"

#include "support/defaults.h"
#include "terrain/screens.h"

namespace qor {
namespace {

void ask_for_layer(layer_name& layer) {
    do {
        const form_row rows[] = {{5, 15, "Projection layer: ", text_field(layer, -30)}};
        run_form_or_abort(rows);
    } while (!accept_layer_name(layer, "3D projections."));
}

} // namespace

void show_projection_screen() {
    show_label(3, 30, "3D Grid Projection");
    if (defaults.general.interactive) {
        ask_for_layer(defaults.thrd.projection_layer);
    } else {
        show_label(5, 15, "Producing 3D grid projections on layer ");
        // The label starts at column 15 and has 39 characters, so its value goes at 54.
        show_value(5, 54, defaults.thrd.projection_layer.str());
    }
    show_label(13, 25, "Processing entity: ");
}

void show_entity_number(long number) {
    // Likewise 25 + 19 = 44.
    show_value(13, 44, std::to_string(number));
}

} // namespace qor
