#include "analyses/core/list_rows.h"

#include <QByteArrayView>

#include "platform/core/value_text.h"
#include "records/core/record_table.h"

namespace list_rows {

namespace {

int code(QChar c) {
    return c.unicode();
}
int code(char c) {
    return static_cast<unsigned char>(c);
}

// Reads `count` digits from `s` at `pos`; -1 when one of them is no digit.
template <class Text> int digits(Text s, qsizetype pos, qsizetype count) {
    int v = 0;
    for (qsizetype k = pos; k < pos + count; ++k) {
        const int c = code(s[k]);
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A list of 100,000 analyses reads as many dates and times, so the forms the files hold are
// read here directly. A date needs its four-digit year: a shorter one would be a wrong year.
template <class Text> QDate fast_date(Text s) {
    // d/m/yyyy to dd/mm/yyyy
    const qsizetype a = s.indexOf('/');
    if (a < 1 || a > 2) return {};
    const qsizetype b = s.indexOf('/', a + 1);
    if (b - a - 1 < 1 || b - a - 1 > 2 || s.size() - b - 1 != 4) return {};
    const int d = digits(s, 0, a), m = digits(s, a + 1, b - a - 1), y = digits(s, b + 1, 4);
    if (d < 0 || m < 0 || y < 0) return {};
    return QDate(y, m, d);
}

// The bytes of a line as loaded, without the blanks around them, when they are plain ASCII (the
// text then reads the same from them); false otherwise.
bool plain_trimmed(QByteArrayView &b) {
    for (const char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype from = 0, to = b.size();
    while (from < to && blank(b[from]))
        ++from;
    while (to > from && blank(b[to - 1]))
        --to;
    b = b.sliced(from, to - from);
    return true;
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
    // A line still as the file holds it is read from its bytes: a list of many records then
    // decodes none of them.
    QByteArrayView bytes;
    if (table.file_bytes(line, bytes) && plain_trimmed(bytes)) return fast_date(bytes);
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
