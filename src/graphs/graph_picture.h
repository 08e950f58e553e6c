#pragma once

#include <QImage>
#include <optional>

#include "graphs/core/graph_plot.h"

// Draws one graph into its picture (an RGB32 image of 857 x 273 pixels) with the primitives the
// graphs have always had: lines and circles of one pixel, no smoothing, no text.
namespace graph_picture {

// A new picture: black, with its two yellow axes.
QImage blank();
// Clears `image` and draws the axes (init_g1, init_g2).
void clear_with_axes(QImage &image);

// One series: for each point its tolerance dot then the segment to the next point, unless
// either is the missing-value marker. A series of many points is first reduced per pixel
// column (each column's first, lowest, highest and last point keep the picture) and each
// distinct dot is drawn once.
void draw_series(QImage &image, const graph_plot::Series &series, quint32 colour);

// The zoom bounds under the axis (green start, red end) and the read-out cursor.
void draw_zoom_markers(QImage &image, double x_start, double x_end);
void draw_cursor(QImage &image, double x);

// Above this many points a series is drawn reduced.
inline constexpr int exact_points = 2 * graph_plot::plot_width;

} // namespace graph_picture
