/*
 * Finds the sampling points that the five menu entries name, and turns entries to and from their
 * settings lines. collect scans the pond's analyses once and can also gather dates to trim.
 * restore pairs its captions with the stored lines. click, hides and any_named_unticked then work
 * on the resulting entries.
 */
#include "analyses/core/sampling_points.h"

#include <QSet>

#include "analyses/core/filters.h"
#include "analyses/core/list_rows.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace sampling_points {

Captions collect(const RecordTable &table, qsizetype end, const QString &pond, int period_years,
                 int current_year, std::vector<qsizetype> *dates_to_trim, const RecordFirsts *only) {
    Captions captions;
    captions.fill(no_point);
    int found = 0;
    QSet<QString> seen;
    for (qsizetype first : RecordRange(end, only)) {
        // Once five points are found the scan stops, unless dates_to_trim is given, which keeps it
        // going to the end.
        if (found == entries && !dates_to_trim) break;
        if (!table.text_is(first, record_layout::analysis) || !table.text_is(first + 19, pond)) continue;
        if (period_years != 0) {
            // This is checked before the period test, so a record that the period drops is still
            // gathered.
            if (dates_to_trim && table.text(first + 15).endsWith(QChar(' '))) dates_to_trim->push_back(first);
            if (!list_filters::analysis_period_keeps(period_years, current_year,
                                                     list_rows::read_date(table, first + 15)))
                continue;
        }
        if (found == entries) continue;
        const QString point = table.text(first + 17);
        if (seen.contains(point)) continue;
        seen.insert(point);
        captions[static_cast<size_t>(found++)] = point;
    }
    return captions;
}

bool ticked_from_line(const QString &caption, const QString &line) {
    // With caption "A", the line "0A" comes up unticked; "1A", "0B", "0" and an empty line come up
    // ticked.
    return !(line.startsWith(QChar('0')) && QStringView(line).mid(1) == caption);
}

Entries restore(const Captions &captions, const QStringList &lines) {
    Entries e;
    for (int k = 0; k < entries; ++k) {
        e[k].caption = captions[k];
        e[k].ticked = ticked_from_line(captions[k], k < lines.size() ? lines[k] : QString());
    }
    return e;
}

Entry click(const Entry &entry) {
    return Entry{entry.caption, !entry.ticked && entry.caption != no_point};
}

QString settings_line(const Entry &entry) {
    return QString(entry.ticked ? QChar('1') : QChar('0')) + entry.caption;
}

bool hides(const Entries &entries, const QString &point) {
    // One unticked entry with this caption is enough, whatever the other entries hold.
    for (const Entry &e : entries)
        if (!e.ticked && e.caption == point) return true;
    return false;
}

bool any_named_unticked(const Entries &entries) {
    for (const Entry &e : entries)
        if (!e.ticked && e.caption != no_point) return true;
    return false;
}

} // namespace sampling_points
