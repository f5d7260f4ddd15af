#pragma once

namespace qor {

/// In an interactive project it asks for the projection layer, which then holds for this run only.
void show_projection_screen();

void show_entity_number(long number);

} // namespace qor
