#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;

// What the windows need of the charts. The charts live in a module of their own, loaded at the
// first chart: Qt Charts and its OpenGL libraries are not loaded at every start, most of which
// show no chart. Each call draws into a host widget; the module's view fills it.
namespace charts {

struct Slice {
    QString label;
    double value = 0;
};

struct Line {
    QString name;
    QList<QPointF> points;
};

// Lines over numbered rows: row i of the bottom axis carries categories[i].
struct Lines {
    QString title;
    QStringList categories;
    double last_row = 1;
    double lowest = 0, highest = 1; // the value axis
    QList<Line> lines;
};

class Backend {
public:
    virtual ~Backend() = default;
    // A pie with its legend beside it, every slice's label whole in the host. A pie already shown
    // is refilled rather than built again.
    virtual void show_pie(QWidget *host, const QString &title, const QList<Slice> &slices) = 0;
    // Lines, each on its own series, with a value axis on the left and the rows' labels below,
    // upright: every row's label when they all have room, else every n-th row's, the first
    // always, so no label is cut. Equal labels each keep their row.
    virtual void show_lines(QWidget *host, const Lines &lines) = 0;
};

// The module's one entry point: its backend, which the module keeps.
using GetBackend = Backend *(*)();
inline constexpr const char *backend_symbol = "merovandilstek_chart_backend";

} // namespace charts
