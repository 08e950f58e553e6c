#include "media/core/catalogue.h"

namespace catalogue {

namespace {

// Appends to `out` the characters of text[from, to) whose code is `lowest_kept` or more.
QString kept(const QString &text, qsizetype from, qsizetype to, int lowest_kept) {
    QString out;
    out.reserve(to - from);
    const QChar *p = text.constData();
    for (qsizetype i = from; i < to; ++i)
        if (p[i].unicode() >= lowest_kept) out.append(p[i]);
    return out;
}

// Whether text[from, end) is exactly `tag`.
bool rest_is(const QString &text, qsizetype from, const QString &tag) {
    return text.size() - from == tag.size() && QStringView(text).mid(from) == tag;
}

} // namespace

QStringList clean_lines(const QString &text, int lowest_kept, const QString &root_close) {
    QStringList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype lf = text.indexOf(QChar(10), from);
        if (lf < 0) {
            // A remainder without a line feed would otherwise be taken again and again.
            lines.append(kept(text, from, text.size(), lowest_kept));
            break;
        }
        lines.append(kept(text, from, lf + 1, lowest_kept));
        from = lf + 1;
        if (rest_is(text, from, root_close)) break;
    }
    return lines;
}

QList<Category> read_categories(const QString &text) {
    static const QString lib_open = QStringLiteral("<Lib>"), lib_close = QStringLiteral("</Lib>");
    static const QString id_open = QStringLiteral("<Id>"), id_close = QStringLiteral("</Id>");
    QStringList lines = clean_lines(text, 33, category_root);
    for (QString &line : lines) {
        // Each cut works on what the one before left, in this order.
        if (line.contains(lib_open)) line.remove(0, 5);
        if (line.contains(lib_close)) line.chop(6);
        if (line.contains(id_open)) line.remove(0, 4);
        if (line.contains(id_close)) line.chop(5);
    }
    QList<Category> out;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (lines.at(k) != QLatin1String("<Category>")) continue;
        const QString number = k + 1 < lines.size() ? lines.at(k + 1) : QString();
        const QString label = k + 2 < lines.size() ? lines.at(k + 2) : QString();
        out.append({three_digits(number), label});
    }
    return out;
}

namespace {

// Calls `take(field, value)` for each value the tag form finds, in file order.
template <typename Take> void each_value(const QString &text, const QList<Field> &fields, const QString &root_close, Take take) {
    struct Tags {
        QString open, close;
    };
    QList<Tags> tags;
    for (const Field &f : fields) tags.append({u'<' + f.tag + u'>', QStringLiteral("</") + f.tag + u'>'});
    const QStringList lines = clean_lines(text, 32, root_close);
    for (QString line : lines) {
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const qsizetype open = line.indexOf(tags.at(f).open);
            if (open >= 0) line = line.mid(open + tags.at(f).open.size());
            const qsizetype close = line.indexOf(tags.at(f).close);
            if (close < 0) continue;
            line.truncate(close);
            take(int(f), fields.at(f).transform ? fields.at(f).transform(line) : line);
            break; // the line is now the value: it holds no further tag
        }
    }
}

} // namespace

Records read_tags(const QString &text, const QList<Field> &fields, const QString &root_close) {
    Records r;
    r.fields.resize(fields.size());
    int record = 1;
    each_value(text, fields, root_close, [&](int f, const QString &value) {
        QStringList &table = r.fields[f];
        // The table is cut or extended to the current record, so a record lacking its last
        // field is overwritten by the next one's values.
        table.resize(record);
        table[record - 1] = value;
        if (f == fields.size() - 1) ++record;
    });
    r.records = record - 1;
    for (QStringList &table : r.fields) table.resize(r.records);
    return r;
}

QStringList read_values(const QString &text, const QList<Field> &fields, const QString &root_close) {
    QStringList values(fields.size());
    each_value(text, fields, root_close, [&](int f, const QString &value) {
        values[f] = value.isNull() ? QStringLiteral("") : value;
    });
    return values;
}

Records read_videos(const QString &text) {
    return read_tags(text, {{QStringLiteral("File")}, {QStringLiteral("Title")}, {QStringLiteral("Id")}, {QStringLiteral("Category")}},
                     video_root);
}

Records read_emissions(const QString &text) {
    return read_tags(text,
                     {{QStringLiteral("Folder")}, {QStringLiteral("Title")}, {QStringLiteral("Id")}, {QStringLiteral("Category")}},
                     emission_root);
}

QStringList read_configuration(const QString &text) {
    return read_values(text,
                       {{QStringLiteral("ImageFolder")},
                        {QStringLiteral("SoundFile128")},
                        {QStringLiteral("SoundFile64")},
                        {QStringLiteral("WebCamImageFile")},
                        {QStringLiteral("ImgSynchroFile")}},
                       configuration_root);
}

Records read_synchro(const QString &text) {
    return read_tags(text, {{QStringLiteral("time"), synchro_time}, {QStringLiteral("imagename")}}, synchro_root);
}

QString synchro_time(const QString &value) {
    const qsizetype t = value.indexOf(u'T');
    return (t >= 0 ? value.mid(t + 1) : value).left(8);
}

QString three_digits(const QString &number) { return (QStringLiteral("000") + number).right(3); }

int leading_number(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') ++i;
    long long n = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        n = n * 10 + (text.at(i).unicode() - '0');
        if (n > 1'000'000'000) break; // far beyond any count or programme number
    }
    return int(n);
}

} // namespace catalogue
