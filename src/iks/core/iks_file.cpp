#include "iks/core/iks_file.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text_file.h"
#include "platform/core/text_file_decode.h"
#include "platform/core/value_text.h"

namespace iks_file {

using iks_rows::Row;

QString Lines::line(qsizetype n) const {
    const auto &[start, length] = kept[static_cast<std::size_t>(n - 1)];
    return text_file::decode(QByteArrayView(bytes.constData() + start, length));
}

namespace {

// Whether a line has what the splitter needs: a blank after its first field and eight TABs
// after that blank.
bool splittable(QByteArrayView line) {
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0) return false;
    int tabs = 0;
    for (qsizetype i = blank + 1; i < line.size() && tabs < 8; ++i)
        tabs += line[i] == '\t';
    return tabs == 8;
}

ReadResult refused(const QString &name, int line_number) {
    ReadResult r;
    if (line_number == 0) {
        r.message.number = own_messages::iks_too_few_lines;
        r.message.args = QStringList{name};
    } else {
        r.message.number = own_messages::iks_line_unsplittable;
        r.message.args = QStringList{name, QString::number(line_number)};
    }
    r.error = r.message.english();
    return r;
}

} // namespace

ReadResult parse(QByteArray bytes, const QString &name) {
    ReadResult r;
    r.lines.bytes = std::move(bytes);
    const QByteArray &b = r.lines.bytes;
    qsizetype physical = 0;
    int bad_line = 0;
    text_file::for_each_line(QByteArrayView(b), [&](qsizetype start, qsizetype length) {
        ++physical;
        if (length == 0) return;
        r.lines.kept.emplace_back(start, length);
        const qsizetype n = r.lines.count();
        if (bad_line == 0 && (n == 2 || n >= 4) && !splittable(QByteArrayView(b.constData() + start, length)))
            bad_line = static_cast<int>(std::min<qsizetype>(physical, 2147483647));
    });
    if (r.lines.count() < 4) return refused(name, 0);
    if (bad_line != 0) return refused(name, bad_line);
    r.ok = true;
    return r;
}

ReadResult read(const QString &path) {
    text_file::BytesResult b = text_file::read_bytes(path, max_bytes);
    if (!b.ok) {
        ReadResult r;
        r.error = b.error;
        r.message = b.message;
        return r;
    }
    return parse(std::move(b.bytes), path);
}

double number(QStringView t) {
    // The plain forms a controller writes ("7.25", "-3", "" ) are read here; anything else goes
    // through the one reader of numbers.
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    long long whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Beyond 15 digits the whole number would no longer be exact: the reader takes it.
            if (digits == 15) return value_text::val(t.toString());
            whole = whole * 10 + (c - u'0');
            ++digits;
            decimals += point;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i == n && digits <= 15) {
        static constexpr double tens[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // An exact whole number divided by an exact power of ten is rounded once, as reading
        // the text is.
        const double v = static_cast<double>(whole) / tens[decimals];
        return negative ? -v : v;
    }
    return value_text::val(t.toString());
}

int month_of(QStringView line) {
    const QStringView m = line.mid(3, 2);
    if (m.size() == 2 && m[0].isDigit() && m[1].isDigit() && m[0].unicode() < 128 && m[1].unicode() < 128)
        return (m[0].unicode() - u'0') * 10 + (m[1].unicode() - u'0');
    const double v = value_text::val(m.toString());
    return value_text::integer<int>(std::trunc(v)).value_or(0);
}

int proposed_year(int month, const QDate &today) {
    return month > today.month() ? today.year() - 1 : today.year();
}

bool year_accepted(int year, const QDate &today) {
    return year >= 2000 && year <= today.year();
}

namespace {

void append_clean(Row::Builder &b, QStringView piece) {
    const qsizetype from = b.text().size();
    b.append(piece);
    QChar *d = b.text().data();
    for (qsizetype i = from; i < b.text().size(); ++i)
        if (iks_rows::is_control(d[i])) d[i] = u' ';
}

// A value: controls blanked (TABs too, unless `keep_tabs`), "," read as ".".
void append_value(Row::Builder &b, QStringView piece, bool keep_tabs) {
    const qsizetype from = b.text().size();
    b.append(piece);
    QChar *d = b.text().data();
    for (qsizetype i = from; i < b.text().size(); ++i) {
        if (d[i] == u',')
            d[i] = u'.';
        else if (iks_rows::is_control(d[i]) && !(keep_tabs && d[i] == u'\t'))
            d[i] = u' ';
    }
    b.end_field();
}

QStringView trimmed_blanks(QStringView s) {
    qsizetype a = 0, e = s.size();
    while (a < e && s[a] == u' ')
        ++a;
    while (e > a && s[e - 1] == u' ')
        --e;
    return s.mid(a, e - a);
}

} // namespace

Row split(QStringView line, YearCounter &counter, const QString &nom_iks) {
    Row::Builder b(line.size() + nom_iks.size() + 8);
    qsizetype p = line.indexOf(u' ');
    if (p < 0) p = line.size();
    const QStringView date = line.left(p);
    if (date.contains(u'.')) {
        const int m = month_of(line);
        if (m < counter.mois_précédent) ++counter.année_iks;
        counter.mois_précédent = m;
        // The year's digits, written without a formatting call: this runs once per line.
        char16_t digits[12];
        int n = 0;
        long long y = counter.année_iks;
        const bool negative = y < 0;
        if (negative) y = -y;
        do {
            digits[n++] = char16_t(u'0' + y % 10);
            y /= 10;
        } while (y > 0 && n < 11);
        if (negative) b.append(u'-');
        while (n > 0)
            b.append(QChar(digits[--n]));
        b.append(u'/');
        append_clean(b, date.mid(3, 2));
        b.append(u'/');
        append_clean(b, date.left(2));
    } else {
        append_clean(b, date);
    }
    b.end_field();
    QStringView rest = trimmed_blanks(line.mid(p));
    auto cut = [&]() {
        const qsizetype tab = rest.indexOf(u'\t');
        QStringView piece = tab < 0 ? rest : rest.left(tab);
        rest = tab < 0 ? QStringView() : rest.mid(tab + 1);
        return piece;
    };
    append_clean(b, cut());
    b.end_field();
    for (int k = 1; k <= 7; ++k)
        append_value(b, cut(), false);
    append_value(b, rest, true);
    append_clean(b, nom_iks);
    b.end_field();
    return b.take();
}

Header header(const Lines &lines) {
    YearCounter unused;
    const Row r = split(lines.line(2), unused, QString());
    Header h;
    h.date_title = r.field(iks_rows::date_field);
    h.time_title = r.field(iks_rows::time_field);
    for (int k = 0; k < iks_rows::channel_count; ++k)
        h.channels[k] = r.field(iks_rows::first_value_field + k);
    return h;
}

Marks check(const Row &row, const Channels &channels, const std::vector<Row> &accepted) {
    Marks m;
    if (!accepted.empty()) {
        // The accepted set is in date-text order: the rows of the same date lie together.
        const QStringView date = row.view(iks_rows::date_field);
        auto lo = std::lower_bound(accepted.begin(), accepted.end(), date, [](const Row &a, QStringView d) {
            return a.view(iks_rows::date_field).compare(d, Qt::CaseSensitive) < 0;
        });
        for (auto it = lo; it != accepted.end() && it->view(iks_rows::date_field) == date; ++it) {
            if (it->view(iks_rows::time_field) == row.view(iks_rows::time_field)) {
                m.duplicate = true;
                break;
            }
        }
    }
    for (int k = 0; k < iks_rows::channel_count; ++k) {
        const Channel &c = channels[k];
        if (!c.has_parameter) continue;
        const QStringView value = row.view(iks_rows::first_value_field + k);
        if (value == u"xxxx") continue;
        const double v = number(value);
        if (v > c.max || v < c.min) m.red |= quint8(1u << k);
    }
    m.ticked = m.duplicate || m.red != 0;
    return m;
}

Imported import(const Lines &lines, int year, const Channels &channels, const std::vector<Row> &accepted,
                const QString &nom_iks) {
    Imported out;
    if (lines.count() < 4) return out;
    YearCounter counter{year, 0};
    const qsizetype n = lines.count();
    out.rows.reserve(static_cast<std::size_t>(n - 3));
    out.marks.reserve(static_cast<std::size_t>(n - 3));
    QString line;
    for (qsizetype i = 4; i <= n; ++i) {
        const auto &[start, length] = lines.kept[static_cast<std::size_t>(i - 1)];
        text_file::decode_into(QByteArrayView(lines.bytes.constData() + start, length), line);
        if (i == 4) counter.mois_précédent = month_of(line);
        Row r = split(line, counter, nom_iks);
        const Marks m = check(r, channels, accepted);
        out.nb_cochées += m.ticked;
        out.rows.push_back(std::move(r));
        out.marks.push_back(m);
    }
    return out;
}

} // namespace iks_file
