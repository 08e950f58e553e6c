// The charts module: the charts on Qt Charts, loaded by the program at its first chart.
#include <QVBoxLayout>
#include <QWidget>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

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

class ChartsBackend : public charts::Backend {
public:
    void show_pie(QWidget *host, const QString &title, const QList<charts::Slice> &slices) override {
        QChartView *view = view_in(host);
        QChart *chart = view->chart();
        auto *pie = qobject_cast<QPieSeries *>(chart->series().value(0));
        if (!pie) {
            chart = new QChart;
            pie = new QPieSeries(chart);
            chart->addSeries(pie);
            chart->legend()->show();
            chart->legend()->setAlignment(Qt::AlignBottom);
            replace_chart(view, chart);
        }
        chart->setTitle(title);
        pie->clear();
        // One append for all slices: each single one would lay the chart and its legend out again.
        QList<QPieSlice *> made;
        made.reserve(slices.size());
        for (const charts::Slice &s : slices)
            made.append(new QPieSlice(s.label, s.value));
        pie->append(made);
    }

    void show_lines(QWidget *host, const charts::Lines &lines) override {
        QChartView *view = view_in(host);
        auto *chart = new QChart;
        chart->setTitle(lines.title);
        chart->legend()->setVisible(true);
        auto *rows_axis = new QCategoryAxis;
        rows_axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (int i = 0; i < lines.categories.size(); ++i)
            rows_axis->append(lines.categories[i], i);
        rows_axis->setRange(0, lines.last_row);
        auto *values_axis = new QValueAxis;
        chart->addAxis(rows_axis, Qt::AlignBottom);
        chart->addAxis(values_axis, Qt::AlignLeft);
        for (const charts::Line &line : lines.lines) {
            auto *series = new QLineSeries;
            series->setName(line.name);
            series->append(line.points);
            chart->addSeries(series);
            series->attachAxis(rows_axis);
            series->attachAxis(values_axis);
        }
        values_axis->setRange(lines.lowest, lines.highest);
        replace_chart(view, chart);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT charts::Backend *merovandilstek_chart_backend() {
    static ChartsBackend backend;
    return &backend;
}
