#include "analyses/core/list_rows.h"

#include "platform/core/value_text.h"
#include "records/core/record_table.h"

namespace list_rows {

namespace {

bool is_digit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads `count` digits from `s` at `pos`; -1 when one of them is no digit.
int digits(QStringView s, qsizetype pos, qsizetype count) {
    int v = 0;
    for (qsizetype k = pos; k < pos + count; ++k) {
        if (!is_digit(s[k])) return -1;
        v = v * 10 + (s[k].unicode() - '0');
    }
    return v;
}

// A list of 100,000 analyses reads as many dates and times, so the forms the files hold are
// read here directly. A date needs its four-digit year: a shorter one would be a wrong year.
QDate fast_date(QStringView s) {
    // d/m/yyyy to dd/mm/yyyy
    const qsizetype a = s.indexOf(QChar('/'));
    if (a < 1 || a > 2) return {};
    const qsizetype b = s.indexOf(QChar('/'), a + 1);
    if (b - a - 1 < 1 || b - a - 1 > 2 || s.size() - b - 1 != 4) return {};
    const int d = digits(s, 0, a), m = digits(s, a + 1, b - a - 1), y = digits(s, b + 1, 4);
    if (d < 0 || m < 0 || y < 0) return {};
    return QDate(y, m, d);
}

QTime fast_time(QStringView s) {
    // H:MM:SS or HH:MM:SS
    const qsizetype a = s.indexOf(QChar(':'));
    if (a < 1 || a > 2 || s.size() != a + 6 || s[a + 3] != QChar(':')) return {};
    const int h = digits(s, 0, a), m = digits(s, a + 1, 2), sec = digits(s, a + 4, 2);
    if (h < 0 || m < 0 || sec < 0) return {};
    return QTime(h, m, sec);
}

} // namespace

QDate read_date(const RecordTable &table, qsizetype line) {
    return read_date(table.value(line));
}

QDate read_date(const RecordValue &v) {
    if (v.kind() != RecordValue::Kind::text) return v.to_date();
    return fast_date(QStringView(v.text()).trimmed());
}

QTime read_time(const RecordTable &table, qsizetype line) {
    const RecordValue v = table.value(line);
    if (v.kind() != RecordValue::Kind::text) return v.to_time();
    const QString text = v.text();
    const QTime t = fast_time(QStringView(text).trimmed());
    return t.isValid() ? t : value_text::parse_time(text);
}

QString date_cell(const QDate &date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString index_cell(qsizetype first) {
    return QChar(' ') + QString::number(first);
}

QString plain_index_cell(qsizetype first) {
    return QString::number(first);
}

} // namespace list_rows
