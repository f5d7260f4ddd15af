#pragma once

// The on-screen plot of /G. The scale and the mapping are computed; the drawing steps are empty,
// so the screen stays as it is.

#include "platform/video.h"
#include "terrain/geometry.h"
#include "terrain/triangle.h"

namespace qor {

struct plot_settings {
    rectangle view_window; ///< the ground that the plot shows
    int plot_size = 0;
    double plot_scale_x = 0;
    double plot_scale_y = 0;
    screen_position last_position; ///< from `world_to_screen`
};
inline plot_settings plot;

/// Fits the longer side of the TIN's extents into `plot_size`. Without a TIN it does nothing.
void set_plot_scale();
screen_position world_to_screen(const point3& point);

inline void plot_line(const point3& /*from*/, const point3& /*to*/) {}
inline void erase_line(const point3& /*from*/, const point3& /*to*/) {}
inline void plot_flush() {}
inline void plot_close() {}
inline void plot_stub() {}

void plot_triangle(const tin_triangle& triangle);
void erase_triangle(const tin_triangle& triangle);
/// Every triangle of the stack, newest first.
void plot_tin(const triangle_list& stack);
void erase_tin(const triangle_list& stack);

/// Returns to the video mode that the machine starts in.
void set_video_mode();

/// The bytes that a rectangle of one-bit pixels takes when it is saved.
long image_size(int x1, int y1, int x2, int y2);

} // namespace qor
