#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The four bounds of one graph (range start and end, zoom start and end): the dates its pickers
// show and the date and time lines of the settings that keep them. Every change goes through
// here, so the pickers and their lines always hold the same dates and the order
// range start <= zoom start <= zoom end <= range end is kept; the window only copies the picker
// dates and the time lines (their tooltips) back onto its controls.
class GraphBounds {
public:
    enum Bound { range_start, range_end, zoom_start, zoom_end };

    // `lines` are the window's settings lines (element k = line k); `graph` is 1 or 2.
    GraphBounds(QStringList &lines, int graph);

    int graph() const { return graph_; }
    int date_line(Bound b) const;
    int time_line(Bound b) const;
    QDate picker(Bound b) const { return picker_[b]; }
    QString time_text(Bound b) const;

    // Every picker from its date line; a line that holds no date shows `today`.
    void set_pickers_from_lines(const QDate &today);
    // The date a picker shows for its line (the line's date, else `today`).
    static QDate date_of_line(const QString &line, const QDate &today);

    // A date typed or picked in a picker. False when the change is refused (the picker went
    // back to its line's date and the caller beeps); the zoom bounds follow either way.
    bool range_start_changed(const QDate &d);
    bool range_end_changed(const QDate &d);
    bool zoom_start_changed(const QDate &d);
    bool zoom_end_changed(const QDate &d);

    // A zoom bound taken from a measurement at `date` and `time` (the popup menu). False when
    // refused: the bound would pass its partner; nothing changes but the beep.
    bool zoom_start_from_point(const QDate &date, const QString &time);
    bool zoom_end_from_point(const QDate &date, const QString &time);

private:
    QString &line(int k) { return lines_[k]; }
    void store_typed(Bound b, Bound start, Bound end);
    void restore(Bound b);
    void follow(Bound zoom, Bound range);
    void clamp_to(Bound zoom, Bound range);

    QStringList &lines_;
    int graph_;
    QDate today_;
    std::array<QDate, 4> picker_;
};
