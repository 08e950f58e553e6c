#include "media/core/catalogue.h"

namespace catalogue {

namespace {

// Calls `line(view)` for each line of `text`, cleaned of the characters below `lowest_kept`,
// until what remains is exactly `root_close`; a remainder without a line feed is a last line.
// A line with nothing to drop is passed as it stands, the others through one reused buffer.
template <typename Line>
void each_line(const QString &text, int lowest_kept, const QString &root_close, Line line) {
    const QStringView all(text);
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    QString buffer;
    qsizetype from = 0;
    while (from < all.size()) {
        qsizetype lf = all.indexOf(u'\n', from);
        const bool last = lf < 0;
        const qsizetype end = last ? all.size() : lf + 1;
        qsizetype first_dropped = -1;
        for (qsizetype i = from; i < end; ++i)
            if (p[i] < lowest_kept) {
                first_dropped = i;
                break;
            }
        qsizetype kept_end = end; // the line is kept up to here when only its end is dropped
        if (first_dropped >= 0) {
            kept_end = first_dropped;
            for (qsizetype i = first_dropped; i < end; ++i)
                if (p[i] >= lowest_kept) {
                    kept_end = -1;
                    break;
                }
        }
        if (kept_end >= 0) {
            line(all.sliced(from, kept_end - from));
        } else {
            buffer.resize(0);
            buffer.append(all.sliced(from, first_dropped - from));
            for (qsizetype i = first_dropped; i < end; ++i)
                if (p[i] >= lowest_kept) buffer.append(QChar(p[i]));
            line(QStringView(buffer));
        }
        if (last) break; // read as a last line, once
        from = end;
        if (all.size() - from == root_close.size() && all.sliced(from) == root_close) break;
    }
}

} // namespace

QStringList clean_lines(const QString &text, int lowest_kept, const QString &root_close) {
    QStringList lines;
    each_line(text, lowest_kept, root_close, [&](QStringView l) { lines.append(l.toString()); });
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
template <typename Take>
void each_value(const QString &text, const QList<Field> &fields, const QString &root_close, Take take) {
    struct Tags {
        QString open, close;
    };
    QList<Tags> tags;
    for (const Field &f : fields)
        tags.append({u'<' + f.tag + u'>', QStringLiteral("</") + f.tag + u'>'});
    each_line(text, 32, root_close, [&](QStringView line) {
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const qsizetype open = line.indexOf(tags.at(f).open);
            if (open >= 0) line = line.sliced(open + tags.at(f).open.size());
            const qsizetype close = line.indexOf(tags.at(f).close);
            if (close < 0) continue;
            const QString value = line.first(close).toString();
            take(int(f), fields.at(f).transform ? fields.at(f).transform(value) : value);
            return; // the line is now the value: it holds no further tag
        }
    });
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
    for (QStringList &table : r.fields)
        table.resize(r.records);
    return r;
}

QStringList read_values(const QString &text, const QList<Field> &fields, const QString &root_close) {
    QStringList values(fields.size());
    each_value(text, fields, root_close,
               [&](int f, const QString &value) { values[f] = value.isNull() ? QStringLiteral("") : value; });
    return values;
}

Records read_videos(const QString &text) {
    return read_tags(text,
                     {{QStringLiteral("File")},
                      {QStringLiteral("Title")},
                      {QStringLiteral("Id")},
                      {QStringLiteral("Category")}},
                     video_root);
}

Records read_emissions(const QString &text) {
    return read_tags(text,
                     {{QStringLiteral("Folder")},
                      {QStringLiteral("Title")},
                      {QStringLiteral("Id")},
                      {QStringLiteral("Category")}},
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
    return read_tags(text, {{QStringLiteral("time"), synchro_time}, {QStringLiteral("imagename")}},
                     synchro_root);
}

QString synchro_time(const QString &value) {
    const qsizetype t = value.indexOf(u'T');
    return (t >= 0 ? value.mid(t + 1) : value).left(8);
}

QString three_digits(const QString &number) {
    return (QStringLiteral("000") + number).right(3);
}

int leading_number(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    long long n = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        n = n * 10 + (text.at(i).unicode() - '0');
        if (n > 1'000'000'000) break; // far beyond any count or programme number
    }
    return int(n);
}

} // namespace catalogue
