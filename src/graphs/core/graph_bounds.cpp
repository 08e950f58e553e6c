/*
 * Keeps the four date bounds of one graph in step between the pickers' dates (`picker_`) and the
 * settings lines they are stored on, editing those lines in place through the shared list. Each
 * `*_changed` call first puts the new date into its picker. It then either writes the date to its
 * line with whole-day times, or puts the picker back from the line, and finally pulls the zoom
 * bounds onto the range bounds. The `*_from_point` calls store an exact time instead and refuse a
 * bound that would pass its partner. `restore` and `set_pickers_from_lines` read the lines, so the
 * lines are what the pickers fall back to.
 */
#include "graphs/core/graph_bounds.h"

#include "graphs/core/graph_plot.h"
#include "platform/core/value_text.h"

namespace {
const QString start_of_day = QStringLiteral("00:00:00");
const QString end_of_day = QStringLiteral("23:59:59");
} // namespace

// Any graph number other than 2 is taken as 1, so the line numbers below are always one of the two
// sets.
GraphBounds::GraphBounds(QStringList &lines, int graph) : lines_(lines), graph_(graph == 2 ? 2 : 1) {
    today_ = QDate::currentDate();
    picker_.fill(today_);
}

int GraphBounds::date_line(Bound b) const {
    return (graph_ == 1 ? 1 : 7) + int(b);
}

int GraphBounds::time_line(Bound b) const {
    // The time lines sit in the same order: 102 to 105 for graph 1 and 106 to 109 for graph 2.
    return (graph_ == 1 ? 102 : 106) + int(b);
}

QString GraphBounds::time_text(Bound b) const {
    const int k = time_line(b);
    // A list too short for the line gives an empty text rather than reading past its end.
    return k < lines_.size() ? lines_[k] : QString();
}

QDate GraphBounds::date_of_line(const QString &line, const QDate &today) {
    const QDate d = graph_plot::parse_date(line);
    return d.isValid() ? d : today;
}

void GraphBounds::set_pickers_from_lines(const QDate &today) {
    today_ = today;
    for (int b = range_start; b <= zoom_end; ++b)
        picker_[b] = date_of_line(lines_.value(date_line(Bound(b))), today_);
}

void GraphBounds::restore(Bound b) {
    picker_[b] = date_of_line(lines_.value(date_line(b)), today_);
}

// An accepted date: its line takes the picker's date text, and the pair it belongs to covers
// whole days.
void GraphBounds::store_typed(Bound b, Bound start, Bound end) {
    line(date_line(b)) = value_text::date(picker_[b]);
    // Both times of the pair are reset whichever bound was typed, so a typed date drops any time
    // taken earlier from a point.
    line(time_line(start)) = start_of_day;
    line(time_line(end)) = end_of_day;
}

// Setting a zoom bound to its range bound: date line, picker and time line.
void GraphBounds::follow(Bound zoom, Bound range) {
    line(date_line(zoom)) = line(date_line(range));
    picker_[zoom] = picker_[range];
    line(time_line(zoom)) = line(time_line(range));
}

// A zoom bound moved onto a range bound keeps its time line.
void GraphBounds::clamp_to(Bound zoom, Bound range) {
    picker_[zoom] = picker_[range];
    line(date_line(zoom)) = line(date_line(range));
}

bool GraphBounds::range_start_changed(const QDate &d) {
    picker_[range_start] = d;
    // Equal dates are accepted; only a start after the range end is refused.
    const bool accepted = !(picker_[range_start] > picker_[range_end]);
    if (accepted)
        store_typed(range_start, range_start, range_end);
    else
        restore(range_start);
    // These run whether or not the date was accepted. A zoom start before the range start is moved
    // onto it, with its date and time lines copied as well.
    if (picker_[zoom_start] < picker_[range_start]) follow(zoom_start, range_start);
    if (picker_[zoom_end] < picker_[range_end]) follow(zoom_end, range_end);
    return accepted;
}

bool GraphBounds::range_end_changed(const QDate &d) {
    picker_[range_end] = d;
    const bool accepted = !(picker_[range_end] < picker_[range_start]);
    if (accepted)
        store_typed(range_end, range_start, range_end);
    else
        restore(range_end);
    if (picker_[zoom_start] > picker_[range_start]) follow(zoom_start, range_start);
    if (picker_[zoom_end] > picker_[range_end]) follow(zoom_end, range_end);
    return accepted;
}

bool GraphBounds::zoom_start_changed(const QDate &d) {
    picker_[zoom_start] = d;
    const bool accepted = !(picker_[zoom_start] > picker_[zoom_end]);
    if (accepted)
        store_typed(zoom_start, zoom_start, zoom_end);
    else
        restore(zoom_start);
    if (picker_[zoom_start] < picker_[range_start]) clamp_to(zoom_start, range_start);
    if (picker_[zoom_start] > picker_[range_end]) clamp_to(zoom_start, range_end);
    return accepted;
}

bool GraphBounds::zoom_end_changed(const QDate &d) {
    picker_[zoom_end] = d;
    const bool accepted = !(picker_[zoom_end] < picker_[zoom_start]);
    if (accepted)
        store_typed(zoom_end, zoom_start, zoom_end);
    else
        restore(zoom_end);
    if (picker_[zoom_end] > picker_[range_end]) clamp_to(zoom_end, range_end);
    if (picker_[zoom_end] < picker_[range_start]) clamp_to(zoom_end, range_start);
    return accepted;
}

bool GraphBounds::zoom_start_from_point(const QDate &date, const QString &time) {
    picker_[zoom_start] = date;
    // A later date is refused at once, and on the same date the time decides. With the zoom end at
    // 12:00:00 (43200 s), a point at 11:59:59 gives 1 > 0 and is accepted, while one at 12:00:00
    // gives 0 and is refused.
    bool accepted = picker_[zoom_start] < picker_[zoom_end];
    if (picker_[zoom_start] == picker_[zoom_end])
        accepted = graph_plot::seconds_of(time_text(zoom_end)) - graph_plot::seconds_of(time) > 0;
    if (!accepted) {
        restore(zoom_start);
        return false;
    }
    line(date_line(zoom_start)) = value_text::date(picker_[zoom_start]);
    // The point's own time is kept rather than the whole-day times of a typed date, and no range
    // clamp follows.
    line(time_line(zoom_start)) = time;
    return true;
}

bool GraphBounds::zoom_end_from_point(const QDate &date, const QString &time) {
    picker_[zoom_end] = date;
    bool accepted = picker_[zoom_end] > picker_[zoom_start];
    if (picker_[zoom_end] == picker_[zoom_start])
        accepted = graph_plot::seconds_of(time_text(zoom_start)) - graph_plot::seconds_of(time) < 0;
    if (!accepted) {
        restore(zoom_end);
        return false;
    }
    line(date_line(zoom_end)) = value_text::date(picker_[zoom_end]);
    line(time_line(zoom_end)) = time;
    return true;
}
