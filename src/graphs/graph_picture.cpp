#include "graphs/graph_picture.h"

#include <QColor>
#include <QHash>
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
void reduce_run(const QList<graph_plot::Point> &pts, qsizetype from, qsizetype to, QList<QPointF> &out) {
    out.clear();
    qsizetype k = from;
    while (k < to) {
        const int column = graph_plot::nearest(pts[k].x);
        qsizetype end = k + 1;
        qsizetype low = k, high = k;
        while (end < to && graph_plot::nearest(pts[end].x) == column) {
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

void draw_reduced(QPainter &p, const QList<graph_plot::Point> &pts, quint32 colour) {
    // Each distinct dot once, at its pixel.
    QHash<quint64, bool> drawn;
    for (const graph_plot::Point &pt : pts) {
        if (pt.dot == graph_plot::Dot::none) continue;
        const QPointF c = bounded(pt.x, pt.y);
        const quint64 key = (quint64(quint32(std::lround(c.x()) + (1 << 20))) << 32) |
                            (quint64(quint32(std::lround(c.y()) + (1 << 20))) << 1) |
                            (pt.dot == graph_plot::Dot::green ? 1u : 0u);
        if (drawn.contains(key)) continue;
        drawn.insert(key, true);
        dot(p, pt, colour);
    }
    QList<QPointF> line;
    qsizetype start = 0;
    while (start < pts.size()) {
        qsizetype end = start + 1;
        if (!pts[start].missing) {
            while (end < pts.size() && !pts[end].missing)
                ++end;
        }
        if (end - start >= 2) {
            reduce_run(pts, start, end, line);
            p.drawPolyline(line.constData(), int(line.size()));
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
    QPainter p(&image);
    begin(p, colour);
    if (series.points.size() <= exact_points)
        draw_exact(p, series.points, colour);
    else
        draw_reduced(p, series.points, colour);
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
