// The work of the graph window's redraws, read-out and mouse moves over the accepted IKS
// measurements, with the engine and painter the window uses. Each figure is the median of 21
// runs; under callgrind, run it with one row count and compare the instruction counts of the
// functions named below.
#include <QGuiApplication>
#include <QImage>
#include <QStandardItemModel>
#include <cmath>
#include <cstdio>
#include <random>

#include "graphs/core/graph_plot.h"
#include "graphs/graph_picture.h"
#include "support/timing.h"

namespace {

struct Data {
    graph_plot::Rows rows;
    QStandardItemModel model;
};

// `rows` measurements every five minutes; channel c drifts around 10 × c with noise, and one
// value in ten lies out of its band [5c, 15c]. `full_height` spreads every value over the
// whole band and beyond instead.
void generate(Data &d, int rows, bool full_height) {
    std::mt19937 random(42);
    std::normal_distribution<double> noise(0.0, 0.3);
    std::uniform_real_distribution<double> anywhere(0.0, 200.0);
    d.model.clear();
    d.model.setRowCount(rows);
    d.model.setColumnCount(11);
    std::array<double, 8> level{};
    for (int c = 0; c < 8; ++c)
        level[c] = 10.0 * (c + 1);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    for (int r = 0; r < rows; ++r) {
        const QDateTime at = start.addSecs(qint64(r) * 300);
        d.model.setData(d.model.index(r, 0), at.date().toString(QStringLiteral("yyyy/MM/dd")));
        d.model.setData(d.model.index(r, 1), at.time().toString(QStringLiteral("HH:mm:ss")));
        for (int c = 0; c < 8; ++c) {
            level[c] += noise(random) * 0.1;
            double v = full_height ? anywhere(random) : level[c] + noise(random);
            if (!full_height && r % 10 == c % 10) v = 20.0 * (c + 1);
            d.model.setData(d.model.index(r, 2 + c), QString::number(v, 'f', 2));
        }
        d.model.setData(d.model.index(r, 10), QStringLiteral("export.iks"));
    }
}

void parse(Data &d) {
    QStandardItemModel *m = &d.model;
    d.rows = graph_plot::parse_rows(m->rowCount(), m->columnCount(),
                                    [m](int r, int c) { return m->index(r - 1, c).data().toString(); });
}

struct Graphs {
    std::array<QImage, 2> image{graph_picture::blank(), graph_picture::blank()};
    std::array<graph_plot::TableX, 2> table;
};

void redraw(const Data &d, Graphs &out, int g) {
    QImage &image = out.image[g - 1];
    graph_picture::clear_with_axes(image);
    out.table[g - 1].clear();
    const int n = d.rows.count();
    graph_plot::SeriesRequest q;
    q.marker = QStringLiteral("xxxx");
    q.range = {d.rows.day[1], d.rows.day[n], 0, 86399};
    const QDate first = QDate::fromJulianDay(d.rows.day[1]), last = QDate::fromJulianDay(d.rows.day[n]);
    q.échelle = graph_plot::plot_width / graph_plot::span_seconds(first, last, 0, 86399);
    q.tolerance_on = true;
    for (int k = 1; k <= 8; ++k) {
        q.value_column = k + 1;
        q.minimum = QString::number(5 * k);
        q.maximum = QString::number(15 * k);
        const graph_plot::Series s = graph_plot::series(d.rows, q);
        out.table[g - 1].mark(s);
        static const quint32 colours[] = {255, 65280, 65535, 16711680, 16711935, 16776960, 16777215, 8421504};
        graph_picture::draw_series(image, s, colours[k - 1]);
    }
    graph_picture::draw_zoom_markers(image, 20, 820);
    graph_picture::draw_cursor(image, 420);
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(QString::fromLocal8Bit(argv[1]).toInt(), 2) : 10000;
    Data d;
    generate(d, rows, false);
    const double parse_ms = median_ms(21, [&] { parse(d); });
    Graphs g;
    const double both_ms = median_ms(21, [&] {
        redraw(d, g, 1);
        redraw(d, g, 2);
    });
    const double press_ms = median_ms(21, [&] {
        redraw(d, g, 1);
        volatile int r = g.table[0].at(420);
        (void)r;
        redraw(d, g, 1);
    });
    volatile qsizetype sink = 0;
    const double move_ms = median_ms(21, [&] {
        for (int x = 0; x < 1000; ++x) {
            const int r = g.table[0].at(x % graph_plot::table_size);
            if (r)
                sink =
                    sink + (d.rows.text(r, 0) + QStringLiteral(" (") + d.rows.text(r, 1) + QChar(')')).size();
        }
    });
    generate(d, rows, true);
    parse(d);
    const double noise_ms = median_ms(21, [&] {
        redraw(d, g, 1);
        redraw(d, g, 2);
    });
    graph_plot::SeriesRequest q;
    q.marker = QStringLiteral("xxxx");
    const int n = d.rows.count();
    q.range = {d.rows.day[1], d.rows.day[n], 0, 86399};
    q.échelle =
        graph_plot::plot_width / graph_plot::span_seconds(QDate::fromJulianDay(d.rows.day[1]),
                                                          QDate::fromJulianDay(d.rows.day[n]), 0, 86399);
    q.tolerance_on = true;
    q.value_column = 3;
    q.minimum = QStringLiteral("5");
    q.maximum = QStringLiteral("15");
    graph_plot::Series one;
    const double series_ms = median_ms(21, [&] { one = graph_plot::series(d.rows, q); });
    QImage scratch = graph_picture::blank();
    const double draw_ms = median_ms(21, [&] { graph_picture::draw_series(scratch, one, 255); });
    std::printf("one series computed:             %8.2f ms\n", series_ms);
    std::printf("one series drawn:                %8.2f ms\n", draw_ms);
    std::printf("rows %d, 16 series with dots, median of 21 runs\n", rows);
    std::printf("rows parsed from the list model: %8.2f ms\n", parse_ms);
    std::printf("both graphs redrawn:             %8.2f ms\n", both_ms);
    std::printf("left press (two redraws):        %8.2f ms\n", press_ms);
    std::printf("mouse move (one of 1000):        %8.5f ms\n", move_ms / 1000.0);
    std::printf("both graphs, full-height noise:  %8.2f ms\n", noise_ms);
    return 0;
}
