/*
 * Turns catalogue records into juke box list rows, then names, filters and sorts them. Builds the
 * time texts the player and list show, the statistic query path, and the reconciliation of known
 * catalogue counts. Numbers are compared through catalogue::leading_number, so leading zeros and
 * trailing text never decide a match.
 */
#include "media/core/juke_box.h"

#include <algorithm>
#include <cmath>

#include "online/core/stats_query.h"

namespace juke_box {

QList<Row> rows(const catalogue::Records &records, int title_field, int number_field, int category_field) {
    QList<Row> out;
    out.reserve(records.records);
    for (int k = 0; k < records.records; ++k)
        out.append({records.at(title_field, k), catalogue::three_digits(records.at(number_field, k)),
                    records.at(category_field, k)});
    // Sorting by the three-digit number text orders numbers correctly, e.g. "012" after "009".
    sort(out, 1, true);
    return out;
}

void name_categories(QList<Row> &rows, const QList<catalogue::Category> &categories) {
    for (Row &row : rows) {
        // Compared by value: "007" and "7" both give 7; the first category with that value wins.
        const int value = catalogue::leading_number(row.category);
        for (const catalogue::Category &c : categories) {
            if (catalogue::leading_number(c.number) != value) continue;
            row.category = c.label;
            break;
        }
    }
}

void filter(QList<Row> &rows, const QString &choice, const QString &all, const QString &language,
            const QString &code_langue) {
    if (choice == all) return;
    if (choice == language) {
        rows.removeIf([&](const Row &r) {
            // With code "(Fr)", "Film (En)" goes, "Film (Fr)" and "Film" stay.
            return !r.title.contains(code_langue, Qt::CaseInsensitive) && r.title.contains(u'(');
        });
        return;
    }
    rows.removeIf([&](const Row &r) { return r.category != choice; });
}

void sort(QList<Row> &rows, int column, bool descending) {
    auto key = [column](const Row &r) -> const QString & {
        return column == 0 ? r.title : column == 1 ? r.number : r.category;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        // Swapping the operands rather than reversing the list keeps equal rows in their earlier
        // order.
        return descending ? key(b) < key(a) : key(a) < key(b);
    });
}

int last_record_numbered(const QStringList &numbers, const QString &number) {
    const int wanted = catalogue::leading_number(number);
    int found = -1;
    for (qsizetype k = 0; k < numbers.size(); ++k)
        if (catalogue::leading_number(numbers.at(k)) == wanted) found = int(k);
    return found;
}

namespace {
QString two(qint64 n) {
    return (QStringLiteral("00") + QString::number(n)).right(2);
}
} // namespace

QString duration_text(double seconds) {
    // NaN, infinite, zero or negative durations give 0, and huge ones are capped; 3725.9 seconds
    // gives "01:02:05".
    const qint64 d = std::isfinite(seconds) && seconds > 0 ? qint64(std::min(seconds, 1e12)) : 0;
    const qint64 h = d / 3600;
    const qint64 m = (d - 3600 * h) / 60;
    return two(h) + u':' + two(m) + u':' + two(d - 3600 * h - 60 * m);
}

QString player_position_text(qint64 milliseconds) {
    const qint64 d = std::max<qint64>(0, milliseconds / 1000);
    // 3725000 ms gives "01:02:05", 65000 ms gives "01:05".
    const qint64 h = d / 3600, m = (d / 60) % 60, s = d % 60;
    const QString ms = two(m) + u':' + two(s);
    return h > 0 ? two(h) + u':' + ms : ms;
}

QString shown_position(const QString &player_text) {
    if (player_text.isEmpty()) return QStringLiteral("00:00:00");
    // A "mm:ss" text such as "01:05" becomes "00:01:05".
    return player_text.size() < 8 ? QStringLiteral("00:") + player_text : player_text;
}

QString statistic_path(const Statistic &s) {
    using stats_query::clean;
    const QString clock = s.time.toString(QStringLiteral("HH_mm_ss"));
    // Day and month take two digits, the year four, e.g. 5 March 987 with "/" gives "05/03/0987".
    const QString day = two(s.date.day()) + s.date_separator + two(s.date.month()) + s.date_separator +
                        QString::number(s.date.year()).rightJustified(4, u'0');
    return QStringLiteral("/radio/stat.php?p1=") + clean(s.guid) + QStringLiteral("&p2=") +
           clean(QStringLiteral("QVR ") + s.version_text + u'_' + clock) + QStringLiteral("&p3=") +
           clean(s.number) + QStringLiteral("&p4=") + clean(s.duration) + QStringLiteral("&p5=") +
           QString::number(s.kind) + QStringLiteral("&p6=") + clean(day);
}

bool statistic_sent(int code_pub) {
    return code_pub != 88 && code_pub != 123 && code_pub != 255;
}

Reconciled reconcile(const QString &known_line, int catalogue_count) {
    Reconciled r;
    int known = catalogue::leading_number(known_line);
    // Three tests, each reading the line again, as the counts have always been kept.
    if (known == 0) {
        r.store = QString::number(catalogue_count);
        known = catalogue_count;
    }
    // Line "12" and a count of 10: the store is "10", and no notice follows.
    if (catalogue_count < known) {
        r.store = QString::number(catalogue_count);
        known = catalogue_count;
    }
    // Line "12" and a count of 15: nothing is stored, and notify is true.
    r.notify = catalogue_count > known;
    return r;
}

} // namespace juke_box
