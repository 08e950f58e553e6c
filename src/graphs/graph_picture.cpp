#include "graphs/graph_picture.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QVarLengthArray>
#include <cmath>

namespace graph_picture {

namespace {

QColor colour_of(quint32 n) {
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void begin(QPainter &p, quint32 colour) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour_of(colour), 0));
    p.setBrush(Qt::NoBrush);
}

void rings(QPainter &p, QPointF centre, int count) {
    for (int r = 1; r <= count; ++r)
        p.drawEllipse(centre, qreal(r), qreal(r));
}

void dot(QPainter &p, const graph_plot::Point &pt, quint32 colour) {
    if (pt.dot == graph_plot::Dot::none) return;
    const bool inside = pt.dot == graph_plot::Dot::green;
    p.setPen(QPen(colour_of(inside ? graph_plot::green : graph_plot::red), 0));
    rings(p, QPointF(pt.x, pt.y), inside ? 2 : 4);
    p.setPen(QPen(colour_of(colour), 0));
}

// Coordinates far outside the picture are clipped anyway; keeping them finite and bounded
// keeps the rasteriser away from overflowing values.
QPointF bounded(double x, double y) {
    auto b = [](double v) { return std::isfinite(v) ? std::clamp(v, -1e6, 1e6) : 0.0; };
    return QPointF(b(x), b(y));
}

void draw_exact(QPainter &p, const QList<graph_plot::Point> &pts, quint32 colour) {
    for (qsizetype i = 0; i < pts.size(); ++i) {
        dot(p, pts[i], colour);
        if (i + 1 < pts.size() && !pts[i].missing && !pts[i + 1].missing)
            p.drawLine(bounded(pts[i].x, pts[i].y), bounded(pts[i + 1].x, pts[i + 1].y));
    }
}

// One joined run reduced per pixel column: its first, lowest, highest and last point, in the
// order they come.
void reduce_run(const graph_plot::Series &series, qsizetype from, qsizetype to, QList<QPointF> &out) {
    const QList<graph_plot::Point> &pts = series.points;
    const auto column_of = [&](qsizetype k) {
        return series.column ? series.column[k] : graph_plot::nearest(pts[k].x);
    };
    out.clear();
    qsizetype k = from;
    while (k < to) {
        const int column = column_of(k);
        qsizetype end = k + 1;
        qsizetype low = k, high = k;
        while (end < to && column_of(end) == column) {
            if (pts[end].y < pts[low].y) low = end;
            if (pts[end].y > pts[high].y) high = end;
            ++end;
        }
        QVarLengthArray<qsizetype, 4> keep{k, low, high, end - 1};
        std::sort(keep.begin(), keep.end());
        qsizetype last = -1;
        for (qsizetype i : keep) {
            if (i == last) continue;
            out.append(bounded(pts[i].x, pts[i].y));
            last = i;
        }
        k = end;
    }
}

// `v` to the nearest whole number, halves away from zero, as the library's rounding call gives
// it but without the call: a dense series rounds tens of thousands of coordinates. `v` is
// already bounded (see bounded), so the difference below is exact.
int rounded(double v) {
    const int t = int(v);
    const double f = v - double(t);
    if (f >= 0.5) return t + 1;
    if (f <= -0.5) return t - 1;
    return t;
}

// The pixels the rings of radius 1 to `count` cover around a whole-pixel centre, as the
// painter draws them: found once, then written straight into the picture for every dot.
const QList<QPoint> &ring_pixels(int count) {
    static const auto make = [](int n) {
        QImage probe(11, 11, QImage::Format_RGB32);
        probe.fill(Qt::black);
        {
            QPainter p(&probe);
            begin(p, graph_plot::yellow);
            rings(p, QPointF(5, 5), n);
        }
        QList<QPoint> offsets;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x)
                if (probe.pixel(x, y) != qRgb(0, 0, 0)) offsets.append(QPoint(x - 5, y - 5));
        return offsets;
    };
    static const QList<QPoint> two = make(2), four = make(4);
    return count == 2 ? two : four;
}

void draw_dense_dots(QImage &image, const QList<graph_plot::Point> &pts) {
    // Each distinct dot once, at its pixel, written straight into the picture: the dots of a
    // dense series overlap by thousands.
    const int w = image.width(), h = image.height();
    std::vector<quint8> drawn(size_t(w) * size_t(h), 0);
    const QRgb inside = qRgb(0, 255, 0), outside = qRgb(255, 0, 0);
    QRgb *const pixels = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (const graph_plot::Point &pt : pts) {
        if (pt.dot == graph_plot::Dot::none) continue;
        // A point inside the bounds is its own bounded point (a NaN fails both tests).
        const bool inside_bounds = std::fabs(pt.x) <= 1e6 && std::fabs(pt.y) <= 1e6;
        const QPointF c = inside_bounds ? QPointF(pt.x, pt.y) : bounded(pt.x, pt.y);
        const int cx = rounded(c.x()), cy = rounded(c.y());
        const bool green = pt.dot == graph_plot::Dot::green;
        const quint8 mark = green ? 1 : 2;
        if (cx >= 0 && cx < w && cy >= 0 && cy < h) {
            quint8 &seen = drawn[size_t(cy) * size_t(w) + size_t(cx)];
            if (seen & mark) continue;
            seen |= mark;
        } else if (cx < -5 || cx > w + 5 || cy < -5 || cy > h + 5) {
            continue;
        }
        const QRgb colour = green ? inside : outside;
        const QList<QPoint> &ring = ring_pixels(green ? 2 : 4);
        // Away from the edges no pixel of the ring can fall outside (the rings fit 11 x 11).
        if (cx >= 5 && cx < w - 5 && cy >= 5 && cy < h - 5) {
            QRgb *const centre = pixels + qsizetype(cy) * stride + cx;
            for (const QPoint &o : ring)
                centre[qsizetype(o.y()) * stride + o.x()] = colour;
            continue;
        }
        for (const QPoint &o : ring) {
            const int x = cx + o.x(), y = cy + o.y();
            if (x >= 0 && x < w && y >= 0 && y < h) pixels[qsizetype(y) * stride + x] = colour;
        }
    }
}

// A segment clipped to [0, w - 1] × [0, h - 1] (Liang-Barsky); false when nothing is left.
bool clip(double &x0, double &y0, double &x1, double &y1, int w, int h) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0) || !edge(dx, w - 1 - x0) || !edge(-dy, y0) || !edge(dy, h - 1 - y0)) return false;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = x0 + t0 * dx;
    y0 = y0 + t0 * dy;
    return true;
}

// One segment written straight into the picture, pixel by pixel to the nearest pixels.
// The runs down one pixel column that touch one another, gathered and written once: the
// segments joining a column's first, lowest, highest and last points cover its span two or
// three times over. One colour, so the pixels are the same whatever the order.
struct ColumnRun {
    int x = -1, top = 0, bottom = -1;
    void write(QRgb *pixels, qsizetype stride, QRgb colour) {
        if (x < 0) return;
        QRgb *p = pixels + qsizetype(top) * stride + x;
        for (int y = top; y <= bottom; ++y, p += stride)
            *p = colour;
        x = -1;
    }
};

void write_segment(QRgb *pixels, qsizetype stride, int w, int h, QPointF a, QPointF b, QRgb colour,
                   ColumnRun &run) {
    double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
    if (!clip(x0, y0, x1, y1, w, h)) return;
    int ix = rounded(x0), iy = rounded(y0);
    const int ex = rounded(x1), ey = rounded(y1);
    // Most segments of a reduced series join points of one column: a run down the column.
    if (ix == ex) {
        if (ix < 0 || ix >= w) return;
        const int top = std::max(std::min(iy, ey), 0), bottom = std::min(std::max(iy, ey), h - 1);
        if (run.x == ix && top <= run.bottom + 1 && bottom >= run.top - 1) {
            run.top = std::min(run.top, top);
            run.bottom = std::max(run.bottom, bottom);
            return;
        }
        run.write(pixels, stride, colour);
        run.x = ix;
        run.top = top;
        run.bottom = bottom;
        return;
    }
    run.write(pixels, stride, colour);
    const int dx = std::abs(ex - ix), dy = -std::abs(ey - iy);
    const int sx = ix < ex ? 1 : -1, sy = iy < ey ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (ix >= 0 && ix < w && iy >= 0 && iy < h) pixels[qsizetype(iy) * stride + ix] = colour;
        if (ix == ex && iy == ey) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ix += sx;
        }
        if (e2 <= dx) {
            err += dx;
            iy += sy;
        }
    }
}

// The segments of a dense series, over its dots: each joined run reduced per column, its
// segments written straight into the picture (through the painter, thousands of tall segments
// of full-height noise cost several milliseconds a series).
void draw_reduced_lines(QImage &image, const graph_plot::Series &series, quint32 colour) {
    const QList<graph_plot::Point> &pts = series.points;
    const QRgb rgb = colour_of(colour).rgb();
    QRgb *const pixels = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int w = image.width(), h = image.height();
    QList<QPointF> line;
    qsizetype start = 0;
    while (start < pts.size()) {
        qsizetype end = start + 1;
        if (!pts[start].missing) {
            while (end < pts.size() && !pts[end].missing)
                ++end;
        }
        if (end - start >= 2) {
            reduce_run(series, start, end, line);
            ColumnRun run;
            for (qsizetype k = 0; k + 1 < line.size(); ++k)
                write_segment(pixels, stride, w, h, line[k], line[k + 1], rgb, run);
            run.write(pixels, stride, rgb);
        }
        start = end;
    }
}

} // namespace

void clear_with_axes(QImage &image) {
    image.fill(Qt::black);
    QPainter p(&image);
    begin(p, graph_plot::yellow);
    using namespace graph_plot;
    p.drawLine(QPointF(marge_gauche, hauteur_graphe - marge_verticale),
               QPointF(x_droite, hauteur_graphe - marge_verticale));
    p.drawLine(QPointF(marge_gauche, hauteur_graphe - marge_verticale),
               QPointF(marge_gauche, marge_verticale));
}

QImage blank() {
    QImage image(graph_plot::picture_width, graph_plot::picture_height, QImage::Format_RGB32);
    clear_with_axes(image);
    return image;
}

void draw_series(QImage &image, const graph_plot::Series &series, quint32 colour) {
    if (series.points.size() > exact_points) {
        image.detach();
        draw_dense_dots(image, series.points);
        draw_reduced_lines(image, series, colour);
        return;
    }
    QPainter p(&image);
    begin(p, colour);
    draw_exact(p, series.points, colour);
}

void draw_zoom_markers(QImage &image, double x_start, double x_end) {
    QPainter p(&image);
    begin(p, graph_plot::green);
    rings(p, bounded(x_start, graph_plot::marker_y), 4);
    p.setPen(QPen(colour_of(graph_plot::red), 0));
    rings(p, bounded(x_end, graph_plot::marker_y), 4);
}

void draw_cursor(QImage &image, double x) {
    QPainter p(&image);
    begin(p, graph_plot::yellow);
    p.drawLine(bounded(x, graph_plot::marker_y), bounded(x, graph_plot::cursor_top));
}

} // namespace graph_picture
