#include "iks/core/iks_data_file.h"

#include <QFileInfo>
#include <cmath>

#include "platform/core/text_file.h"
#include "platform/core/text_file_decode.h"
#include "platform/core/value_text.h"

namespace iks_data_file {

using iks_rows::Row;

namespace {

// Cuts a line at its first ten TABs; false when it has fewer.
bool cut_line(QStringView line, Row &row) {
    Row::Builder b(line.size());
    qsizetype from = 0;
    for (int f = 0; f < 10; ++f) {
        const qsizetype tab = line.indexOf(u'\t', from);
        if (tab < 0) return false;
        const qsizetype start = b.text().size();
        b.append(line.mid(from, tab - from));
        if (f >= iks_rows::first_value_field) {
            QChar *d = b.text().data();
            for (qsizetype i = start; i < b.text().size(); ++i)
                if (d[i] == u',') d[i] = u'.';
        }
        b.end_field();
        from = tab + 1;
    }
    QStringView last = line.mid(from);
    if (last.endsWith(u'\t')) last.chop(1);
    b.append(last);
    b.end_field();
    row = b.take();
    return true;
}

ReadResult refused(own_messages::Message m) {
    ReadResult r;
    r.status = Status::refused;
    r.message = std::move(m);
    r.error = r.message.english();
    return r;
}

} // namespace

ReadResult parse(const QByteArray &bytes, const QString &name) {
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    text_file::for_each_line(QByteArrayView(bytes),
                             [&](qsizetype start, qsizetype length) { lines.emplace_back(start, length); });
    QString buffer;
    auto line = [&](std::size_t i) -> const QString & {
        text_file::decode_into(QByteArrayView(bytes.constData() + lines[i].first, lines[i].second), buffer);
        return buffer;
    };
    if (lines.size() < 2) return refused({own_messages::iks_data_no_titles, {name}});
    const double announced = value_text::val(line(0));
    const qsizetype present = static_cast<qsizetype>(lines.size()) - 2;
    qsizetype wanted = 0;
    if (announced > 0)
        wanted = announced >= double(present) ? present : static_cast<qsizetype>(std::floor(announced));
    ReadResult r;
    Row titles;
    if (!cut_line(line(1), titles))
        return refused({own_messages::iks_data_row_short, {name, QStringLiteral("2")}});
    r.contents.titles = {};
    for (int f = 0; f < iks_rows::field_count; ++f)
        r.contents.titles[f] = titles.field(f);
    r.contents.rows.reserve(static_cast<std::size_t>(wanted));
    for (qsizetype i = 0; i < wanted; ++i) {
        Row row;
        if (!cut_line(line(static_cast<std::size_t>(i + 2)), row))
            return refused({own_messages::iks_data_row_short, {name, QString::number(i + 3)}});
        r.contents.rows.push_back(std::move(row));
    }
    if (announced > double(present))
        r.message = {own_messages::iks_data_count_above,
                     {name, value_text::number(std::floor(announced)), QString::number(present)}};
    r.status = Status::ok;
    return r;
}

ReadResult read(const QString &path) {
    text_file::BytesResult b = text_file::read_bytes(path, max_bytes);
    if (!b.ok) {
        ReadResult r;
        r.status = b.missing ? Status::missing : Status::refused;
        r.error = b.error;
        r.message = b.message;
        return r;
    }
    return parse(b.bytes, path);
}

namespace {

bool add(QByteArray &out, const QString &text, own_messages::Message *error, const QString &path) {
    thread_local QByteArray piece;
    if (text_file::encode(text, piece)) {
        out.append(piece);
        return true;
    }
    if (error) *error = {own_messages::character_not_storable, {path}};
    return false;
}

QString flat(QStringView field) {
    QString s = field.toString();
    for (QChar &c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
}

} // namespace

bool bytes(const Titles &titles, const std::vector<Row> &rows, QByteArray &out, own_messages::Message *error,
           const QString &path) {
    out.clear();
    out.reserve(static_cast<qsizetype>(rows.size()) * 80 + 256);
    QString line = value_text::print_form(double(rows.size())) + QStringLiteral("\r\n");
    for (const QString &t : titles)
        line += flat(t) + u'\t';
    line += QStringLiteral("\r\n");
    if (!add(out, line, error, path)) return false;
    for (const Row &r : rows) {
        line.clear();
        for (int f = 0; f < iks_rows::field_count; ++f) {
            line += r.view(f);
            line += u'\t';
        }
        for (QChar &c : line)
            if (c == u'\r' || c == u'\n') c = u' ';
        // A TAB inside a field would be read back as a field end.
        for (int f = 0, at = 0; f < iks_rows::field_count; ++f) {
            const qsizetype end = at + r.view(f).size();
            for (qsizetype i = at; i < end; ++i)
                if (line[i] == u'\t') line[i] = u' ';
            at = static_cast<int>(end + 1);
        }
        line += QStringLiteral("\r\n");
        if (!add(out, line, error, path)) return false;
    }
    return true;
}

bool write(const QString &path, const Titles &titles, const std::vector<Row> &rows,
           own_messages::Message *error) {
    QByteArray b;
    if (!bytes(titles, rows, b, error, path)) return false;
    return text_file::write_bytes(path, b, error);
}

namespace {

QString quoted(QStringView s) {
    QString q = s.toString();
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString csv_field(QStringView s) {
    for (QChar c : s)
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n') return quoted(s);
    return s.toString();
}

} // namespace

bool csv_bytes(const Titles &titles, const std::vector<Row> &rows, QByteArray &out,
               own_messages::Message *error, const QString &path) {
    out.clear();
    QString line;
    for (const QString &t : titles)
        line += quoted(t) + u';';
    line += QStringLiteral("\r\n");
    if (!add(out, line, error, path)) return false;
    for (const Row &r : rows) {
        line =
            csv_field(r.view(iks_rows::date_field)) + u';' + csv_field(r.view(iks_rows::time_field)) + u';';
        for (int k = 0; k < iks_rows::channel_count; ++k) {
            QString v = r.field(iks_rows::first_value_field + k);
            v.replace(u'.', u',');
            line += csv_field(v) + u';';
        }
        line += quoted(r.view(iks_rows::source_field)) + QStringLiteral("\r\n");
        if (!add(out, line, error, path)) return false;
    }
    return true;
}

bool write_csv(const QString &path, const Titles &titles, const std::vector<Row> &rows,
               own_messages::Message *error) {
    QByteArray b;
    if (!csv_bytes(titles, rows, b, error, path)) return false;
    return text_file::write_bytes(path, b, error);
}

QString display_name(const QString &path) {
    if (path.isEmpty()) return QString();
    return QStringLiteral(" \"") + QFileInfo(path).completeBaseName() + QStringLiteral(" \"");
}

} // namespace iks_data_file
