#pragma once

// The editor's screen, below the summary of the surface.

namespace qor {

void show_edit_labels();
void show_trim_labels(double trim_diameter);

/// The figures that count up during a run; the value of each is its row.
enum class counter {
    points_added = 15,
    segments_added = 16,
    segments_deleted = 17,
    triangles_trimmed = 16,
};

void show_counter(counter which, long count);

/// Warns that an edit makes the last trim final. No, or Esc, stops; any other answer goes on.
bool ask_to_edit_trimmed_tin();

} // namespace qor
