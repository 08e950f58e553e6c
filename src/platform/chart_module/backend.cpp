// The charts module: the charts on Qt Charts, loaded by the program at its first chart.
#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHash>
#include <QMargins>
#include <QVBoxLayout>
#include <QWidget>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

#include "platform/chart_backend.h"

namespace {

// The host's view, made at its first chart and kept: the host's geometry and visibility are
// the window's to set, so the view only fills it.
QChartView *view_in(QWidget *host) {
    if (auto *view = host->findChild<QChartView *>(QString(), Qt::FindDirectChildrenOnly)) return view;
    auto *view = new QChartView(host);
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(view);
    view->show();
    // Filled now, not at the next event loop pass: the chart is drawn at the size it is seen at.
    layout->activate();
    return view;
}

// The view owns the chart it shows and lets go of the one it replaces.
void replace_chart(QChartView *view, QChart *chart) {
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}

// The charts sit in a box of a few hundred pixels: the frame's wide margins would leave the
// plot a fraction of it. The right one keeps room for half an upright label at the plot's edge.
void fit_to_small_box(QChart *chart) {
    chart->setMargins(QMargins(4, 4, 10, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
}

// The axis tells its labels apart by their text and keeps only the first of equal ones, so a
// date seen twice would lose its second label. A repeated text gets as many zero-width spaces
// as it was seen before: the same to read, one label each.
QString distinct(const QString &label, QHash<QString, int> &seen) {
    const int before = seen[label]++;
    return label + QString(before, QChar(0x200B));
}

// The rows' labels, turned upright along the axis, and as many as have room: the axis gives each
// label the same share of its width, and cuts a label that is wider than its share to "...".
// Every step-th row is labelled, the first one always, so each label shown is whole and sits
// on its own row.
void label_rows(QChart *chart, QCategoryAxis *axis, const QStringList &labels) {
    constexpr double padding = 4; // the axis's own space on either side of a label
    axis->setLabelsAngle(-90);
    // Laid out at the view's size now, so the plot's width is known.
    chart->layout()->activate();
    const double across = QFontMetricsF(axis->labelsFont()).height() + 1;
    const double room = chart->plotArea().width();
    const int fit = std::max(1, int(room / (across + 2 * padding)) - 1);
    const int n = int(labels.size());
    const int step = std::max(1, (n + fit - 1) / fit);
    QHash<QString, int> seen;
    for (int i = 0; i < n; i += step)
        axis->append(distinct(labels[i], seen), i);
}

// Where the legend's last entry ends, in the chart, as laid out at the chart's size now.
double lowest_entry(QChart *chart) {
    QLegend *legend = chart->legend();
    chart->layout()->activate();
    if (legend->layout()) {
        legend->layout()->invalidate();
        legend->layout()->activate();
    }
    double bottom = 0;
    QList<QGraphicsItem *> items = legend->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem *item = items.takeLast();
        items += item->childItems();
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
            bottom = std::max(bottom, chart->mapRectFromScene(text->sceneBoundingRect()).bottom());
    }
    return bottom;
}

// The columns of entries drawn in place of the chart's legend, marked on their group.
constexpr int columns_mark = 0;
const QString columns_name = QStringLiteral("legend columns");

void drop_legend_columns(QChart *chart) {
    for (QGraphicsItem *item : chart->childItems()) {
        if (item->data(columns_mark).toString() == columns_name) delete item;
    }
}

// More varieties than the chart's legend holds in one column of the box: the entries are drawn
// here, in as many columns as they need, each a coloured square and the slice's label, in the
// legend's font, and the pie takes the room left.
void legend_in_columns(QChart *chart, QPieSeries *pie, const QRectF &content, double top) {
    QLegend *legend = chart->legend();
    legend->hide();
    const QFont font = legend->font();
    const QFontMetricsF fm(font);
    const double line = fm.height() + 2;
    const double mark = std::round(fm.height() * 0.6);
    const double gap = 4;
    const int rows = std::max(1, int((content.bottom() - top) / line));
    const QList<QPieSlice *> slices = pie->slices();
    const int n = int(slices.size());
    const int columns = (n + rows - 1) / rows;
    double widest = 0;
    for (QPieSlice *slice : slices)
        widest = std::max(widest, fm.horizontalAdvance(slice->label()));
    const double column_width = mark + gap + widest + 2 * gap;
    const double width = std::min(columns * column_width, content.width() * 3 / 4);
    auto *group = new QGraphicsItemGroup(chart);
    group->setData(columns_mark, columns_name);
    const double left = content.right() - width;
    // A column starting past the chart's edge would never be seen: a pond of hundreds of
    // varieties would otherwise make two items for each of them.
    const int seen_columns = std::max(1, int(std::ceil((chart->size().width() - left) / column_width)));
    const int drawn = std::min(n, seen_columns * rows);
    for (int i = 0; i < drawn; ++i) {
        QPieSlice *slice = slices.at(i);
        const double x = left + (i / rows) * column_width, y = top + (i % rows) * line;
        auto *square = new QGraphicsRectItem(x, y + (line - mark) / 2, mark, mark, group);
        square->setBrush(slice->brush());
        square->setPen(Qt::NoPen);
        auto *text = new QGraphicsSimpleTextItem(slice->label(), group);
        text->setFont(font);
        text->setBrush(legend->labelColor());
        text->setPos(x + mark + gap, y + (line - fm.height()) / 2);
    }
    chart->setPlotArea(QRectF(content.left(), top, content.width() - width, content.bottom() - top));
}

// The legend beside the pie, one entry a line, as wide as its longest entry: the chart's own
// layout gives it at most two fifths of the box and cuts a longer name to "...". A legend that
// needs more takes it from the pie, up to two thirds of the box; one longer than the box is
// drawn in columns. Laid out here, at each drawing.
void fit_pie_legend(QChart *chart, QPieSeries *pie) {
    QLegend *legend = chart->legend();
    drop_legend_columns(chart);
    legend->show();
    if (!legend->isAttachedToChart()) {
        legend->attachToChart();
        legend->setAlignment(Qt::AlignRight);
    }
    chart->setPlotArea(QRectF());
    const QMargins m = chart->margins();
    const QRectF content =
        QRectF(QPointF(0, 0), chart->size()).adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    // Each entry is at least a line of the legend's font high: more entries than the box has
    // lines of it cannot fit one a line, which laying out hundreds of entries would only confirm.
    if (pie->count() * QFontMetricsF(legend->font()).height() > content.height()) {
        legend->hide();
        chart->layout()->activate();
        legend_in_columns(chart, pie, content, chart->plotArea().top());
        return;
    }
    const double lowest = lowest_entry(chart);
    const double top = chart->plotArea().top();
    if (lowest > content.bottom()) {
        legend_in_columns(chart, pie, content, top);
        return;
    }
    const double needed = legend->effectiveSizeHint(Qt::PreferredSize).width();
    if (needed <= legend->geometry().width() + 0.5) return;
    const double width = std::min(needed, content.width() * 2 / 3);
    legend->detachFromChart();
    // Laid out by hand, the entries line up on their markers' side.
    legend->setAlignment(Qt::AlignLeft);
    legend->setGeometry(QRectF(content.right() - width, top, width, content.bottom() - top));
    legend->update();
    chart->setPlotArea(QRectF(content.left(), top, content.width() - width, content.bottom() - top));
}

class ChartsBackend : public charts::Backend {
public:
    void show_pie(QWidget *host, const QString &title, const QList<charts::Slice> &slices) override {
        QChartView *view = view_in(host);
        // The pie's legend shows whole names as tool tips: it keeps the pointer.
        view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        QChart *chart = view->chart();
        auto *pie = qobject_cast<QPieSeries *>(chart->series().value(0));
        if (!pie) {
            chart = new QChart;
            fit_to_small_box(chart);
            pie = new QPieSeries(chart);
            chart->addSeries(pie);
            chart->legend()->show();
            // One slice a line beside the pie: below it, the legend gives every slice the same
            // share of one line, and a pie of a few slices already leaves its names no room.
            chart->legend()->setAlignment(Qt::AlignRight);
            chart->legend()->setShowToolTips(true);
            replace_chart(view, chart);
        }
        chart->setTitle(title);
        // The slices shown are given the new labels and values, and only the missing ones are
        // made: each slice has its legend entry and items, and a pond of hundreds of varieties
        // would otherwise spend most of a click destroying and making them again. Fewer slices
        // start afresh: a single slice removed lays the whole legend out again.
        QList<QPieSlice *> shown = pie->slices();
        if (shown.size() > slices.size()) {
            pie->clear();
            shown.clear();
        }
        const qsizetype kept = shown.size();
        for (qsizetype i = 0; i < kept; ++i) {
            shown[i]->setLabel(slices[i].label);
            shown[i]->setValue(slices[i].value);
        }
        // One append for all slices: each single one would lay the chart and its legend out again.
        QList<QPieSlice *> made;
        made.reserve(slices.size() - kept);
        for (qsizetype i = kept; i < slices.size(); ++i)
            made.append(new QPieSlice(slices[i].label, slices[i].value));
        if (!made.isEmpty()) pie->append(made);
        fit_pie_legend(chart, pie);
    }

    void show_lines(QWidget *host, const charts::Lines &lines) override {
        QChartView *view = view_in(host);
        // A click on the line chart belongs to its host, whose window opens the larger graphs.
        view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        // The line chart shown is kept and given the new lines: a chart made anew at every list,
        // its axes, legend and items with it, cost the analysis page a good part of its click,
        // and laid its legend out only as it was first painted, which laid the chart out and
        // painted it a second time.
        QChart *chart = view->chart();
        QCategoryAxis *rows_axis = nullptr;
        QValueAxis *values_axis = nullptr;
        QList<QLineSeries *> series;
        if (chart) {
            rows_axis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
            values_axis = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
            for (QAbstractSeries *s : chart->series())
                if (auto *line = qobject_cast<QLineSeries *>(s)) series.append(line);
        }
        // Qt's legend lays a marker's text out as its series is added and not again when the
        // name changes: a chart is kept only for lines of the same names.
        bool same_lines = rows_axis && values_axis && series.size() == lines.lines.size() &&
                          chart->series().size() == series.size();
        for (qsizetype i = 0; same_lines && i < series.size(); ++i)
            same_lines = series[i]->name() == lines.lines[i].name;
        if (!same_lines) {
            chart = new QChart;
            fit_to_small_box(chart);
            chart->legend()->setVisible(true);
            rows_axis = new QCategoryAxis;
            rows_axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            values_axis = new QValueAxis;
            chart->addAxis(rows_axis, Qt::AlignBottom);
            chart->addAxis(values_axis, Qt::AlignLeft);
            series.clear();
            for (qsizetype i = 0; i < lines.lines.size(); ++i) {
                auto *line = new QLineSeries;
                line->setName(lines.lines[i].name);
                chart->addSeries(line);
                line->attachAxis(rows_axis);
                line->attachAxis(values_axis);
                series.append(line);
            }
            replace_chart(view, chart);
        } else {
            for (const QString &label : rows_axis->categoriesLabels())
                rows_axis->remove(label);
        }
        chart->setTitle(lines.title);
        rows_axis->setRange(0, lines.last_row);
        for (qsizetype i = 0; i < lines.lines.size(); ++i)
            series[i]->replace(lines.lines[i].points);
        values_axis->setRange(lines.lowest, lines.highest);
        label_rows(chart, rows_axis, lines.categories);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT charts::Backend *merovandilstek_chart_backend() {
    static ChartsBackend backend;
    return &backend;
}
